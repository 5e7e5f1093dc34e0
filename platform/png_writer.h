// Writes a 640x350 page of colour indices as an RGB PNG.
#pragma once

#include <cstdint>
#include <string>

bool PL_WritePng(const std::string& path, const std::uint8_t* pixels,
                 const std::uint8_t palette[17]);
// The same from 640x350 0xAARRGGBB pixels.
bool PL_WriteArgbPng(const std::string& path, const std::uint32_t* pixels);
// Any size of 0xAARRGGBB pixels, row by row (a screenshot at window size).
bool PL_WriteArgbPngSized(const std::string& path, const std::uint32_t* pixels, int width,
                          int height);
