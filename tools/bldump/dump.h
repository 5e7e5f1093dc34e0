// What bldump prints about an open database.
#pragma once

#include <cstdio>

void DumpHeaders(std::FILE* out, const char* fileName);
void DumpSubjects(std::FILE* out);
void DumpBrowseWords(std::FILE* out);
void DumpResources(std::FILE* out);
void DumpQuestion(std::FILE* out, int number);
