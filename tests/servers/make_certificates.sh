#!/usr/bin/env bash
# A test certificate authority and a leaf for "localhost" signed by it (with
# DNS and IP alternative names), made with openssl into the given folder.
set -euo pipefail
out=$1
cd "$out"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
    -subj "/CN=Novabridge Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout localhost.key -out localhost.csr -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >leaf.ext
openssl x509 -req -in localhost.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out localhost.pem \
    -days 825 -extfile leaf.ext 2>/dev/null
cat localhost.pem ca.pem >localhost-chain.pem
rm -f localhost.csr leaf.ext
