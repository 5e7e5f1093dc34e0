// A scratch folder for fuzz targets that must hand their input over as a
// file.
#pragma once

#include <cstddef>
#include <string>

// Made once per process and removed at exit.
const std::string& FuzzScratchDir();
// Writes the bytes to a file; aborts when it cannot.
void FuzzWriteFile(const std::string& path, const unsigned char* data, std::size_t size);
