// Prints the registry's two roots as indented text, one key a line with its values below it.
#pragma once

#include <cstdio>

void PrintRegistry(std::FILE* out);
