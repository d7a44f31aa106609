// A small host: starts the kit in a temporary root and prints what it answers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dorvancore.h"

int main() {
    char tmpl[] = "/tmp/dorvan-example-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (!root) {
        std::perror("mkdtemp");
        return 1;
    }
    std::printf("dorvancore %s", reinterpret_cast<const char*>(dorvancoreVersionString));
    int rc = init(root, "");
    std::printf("init(\"%s\") -> %d\n", root, rc);
    return rc == 0 ? 0 : 1;
}
