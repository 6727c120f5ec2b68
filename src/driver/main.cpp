// quorvex: troff to LaTeX.
#include "driver/driver.h"

#include <ctime>
#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    quorvex::Driver driver(std::cin, std::cout, std::cerr, std::time(nullptr));
    const int status = driver.run(argc, argv);
    // With -o, run flushes the named file, so text on cout is flushed here.
    std::cout.flush();
    return status;
}
