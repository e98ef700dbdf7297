// What a module library shows other modules: the libraries build with hidden visibility, and
// the classes and members marked here keep the names other modules link against.
#pragma once

#define ANNOVEX_VISIBLE __attribute__((visibility("default")))
