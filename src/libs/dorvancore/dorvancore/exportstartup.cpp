// Placeholder start-up entry points until the core object lands.
#include "dorvancore.h"

int g_platform = 1;
const double dorvancoreVersionNumber = 1.0;
const unsigned char dorvancoreVersionString[] = "@(#)PROGRAM:dorvancore  PROJECT:dorvancore-1.0.0\n";

void setPlatform(const char*) {}
int init(const char*, const char*) { return 0; }
int initDorvanCore(const char* root, const char* cred) { return init(root, cred); }
int initsdk(const char* root, const char* cred) { return init(root, cred); }
