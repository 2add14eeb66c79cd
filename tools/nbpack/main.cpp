// nbpack: the publisher's console tool for data files (see usage_text.cpp).
#include <iostream>
#include <string>
#include <vector>

#include "nbpack_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nbpack::RunNbpack(args, {std::cout, std::cerr});
}
