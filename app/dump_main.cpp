// Entry point of notefall-dump.
#include "app/dump.h"

int main(int argc, char** argv) { return notefall::RunDump(argc, argv, stdout, stderr); }
