#!/usr/bin/env bash
# Test certificates, made with openssl into the given folder:
#   make_certificates.sh <folder>                  the certificate authority (once)
#   make_certificates.sh <folder> <crl url> <crl>  a leaf for "localhost" signed
#       by it, naming <crl url> as its revocation list, and that (empty) list
#       written to <crl> in DER form
set -euo pipefail
out=$1
cd "$out"
if [ $# -eq 1 ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
        -subj "/CN=Novabridge Test CA" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    exit 0
fi
crl_url=$2
crl_file=$3
openssl req -newkey rsa:2048 -nodes -keyout localhost.key -out localhost.csr -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\ncrlDistributionPoints=URI:%s\n' \
    "$crl_url" >leaf.ext
openssl x509 -req -in localhost.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out localhost.pem \
    -days 825 -extfile leaf.ext 2>/dev/null
cat localhost.pem ca.pem >localhost-chain.pem
: >index.txt
echo 01 >crlnumber
printf '[ca]\ndefault_ca=test\n[test]\ndatabase=index.txt\ncrlnumber=crlnumber\ndefault_md=sha256\ndefault_crl_days=30\n' >ca.cnf
openssl ca -gencrl -config ca.cnf -keyfile ca.key -cert ca.pem -out ca.crl.pem 2>/dev/null
openssl crl -in ca.crl.pem -outform DER -out "$crl_file"
rm -f localhost.csr leaf.ext ca.crl.pem
