// Placeholder entry until the terminal host lands.
#include <cstdio>

int main() {
    std::fputs("daxo: the terminal host is not built yet\n", stderr);
    return 1;
}
