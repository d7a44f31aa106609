/* The umbrella header as a C host includes it. */
#include "dorvancore.h"

int dorvanUmbrellaCompilesAsC(void) {
    DorvanCallback callback = 0;
    return callback == 0;
}
