/*
 * Reads an X11 PCF font file, plain or gzip-compressed, into a PcfFont: the font's ascent and
 * descent, and a glyph for each character code from 0 to 255. The whole file is read into memory
 * first, then the table directory is read and the accelerator, metrics, bitmap and encoding tables
 * are found in it. Each table is read by its own Reader, whose byte order comes from that table's
 * format word. Glyph metrics and bitmaps are collected in glyph order; the encodings then copy
 * glyphs into their character codes. Reading past the end is only noted during parsing and is
 * reported once at the end.
 */
#include "tools/mkfont/pcf_reader.h"

#include <zlib.h>

#include <cstdint>

#include "lib/narrow.h"

namespace {

// PCF_METRICS and PCF_BYTE_MSB share a value, as do PCF_BDF_ACCELERATORS and
// PCF_COMPRESSED_METRICS. The first of each pair is compared with table types and the second is
// tested against format words, so they never meet.
enum : std::uint32_t {
  PCF_ACCELERATORS = 1 << 1,
  PCF_METRICS = 1 << 2,
  PCF_BITMAPS = 1 << 3,
  PCF_BDF_ENCODINGS = 1 << 5,
  PCF_BDF_ACCELERATORS = 1 << 8,
  PCF_COMPRESSED_METRICS = 0x100,
  PCF_BYTE_MSB = 1 << 2,
  PCF_BIT_MSB = 1 << 3,
};

// Appends the whole file to out. gzread returns 0 at a clean end and a negative value on error, so
// true means the file was read to its end.
bool Slurp(const std::string& path, std::vector<std::uint8_t>* out) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files too
  if (!f) return false;
  std::uint8_t buffer[65536];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) out->insert(out->end(), buffer, buffer + n);
  gzclose(f);
  return n == 0;
}

struct Reader {
  const std::vector<std::uint8_t>& data;
  std::size_t at;
  bool msb = false;
  bool ok = true;

  // Reads a number of 1 to 4 bytes, in either byte order: bytes 01 02 give 0x0201, or 0x0102 when
  // msb is set. A read that would pass the end clears ok, returns 0 and leaves the position where
  // it was.
  std::uint32_t Get(std::size_t bytes) {
    if (at + bytes > data.size()) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::uint32_t b = data[at + i];
      v |= msb ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
    }
    at += bytes;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(Get(4)); }
  std::int16_t I16() { return static_cast<std::int16_t>(Get(2)); }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
};

// One directory entry, with its fields in the order the file stores them.
struct Table {
  std::uint32_t type, format, size, offset;
};

}  // namespace

bool ReadPcf(const std::string& path, PcfFont* font, std::string* error) {
  std::vector<std::uint8_t> data;
  if (!Slurp(path, &data)) {
    *error = "cannot read " + path;
    return false;
  }
  // The magic takes four bytes and the table count four more, hence the minimum of 8.
  if (data.size() < 8 || data[0] != 1 || data[1] != 'f' || data[2] != 'c' || data[3] != 'p') {
    *error = path + " is not a PCF font";
    return false;
  }
  // The directory is always read little-endian, since msb starts out false.
  Reader header{data, 4};
  const int tableCount = header.I32();
  std::vector<Table> tables;
  for (int i = 0; i < tableCount && header.ok; ++i) {
    // Braced initialisation evaluates its elements left to right, so the four reads fill the
    // fields in file order.
    Table t{header.Get(4), header.Get(4), header.Get(4), header.Get(4)};
    tables.push_back(t);
  }
  // Returns the first table of the given type, or null when the directory has none.
  auto find = [&](std::uint32_t type) -> const Table* {
    for (const Table& t : tables)
      if (t.type == type) return &t;
    return nullptr;
  };
  const Table* metrics = find(PCF_METRICS);
  const Table* bitmaps = find(PCF_BITMAPS);
  const Table* encodings = find(PCF_BDF_ENCODINGS);
  const Table* accel = find(PCF_BDF_ACCELERATORS);
  // The BDF accelerators are preferred; the plain accelerator table is the fallback.
  if (!accel) accel = find(PCF_ACCELERATORS);
  if (!metrics || !bitmaps || !encodings || !accel) {
    *error = path + " lacks a table this tool needs";
    return false;
  }

  // Accelerators: the font's ascent and descent.
  Reader a{data, accel->offset};
  const std::uint32_t accelFormat = a.Get(4);
  // Each table begins with its own format word, and that word sets the byte order for the rest of
  // that table.
  a.msb = accelFormat & PCF_BYTE_MSB;
  // Skips the eight one-byte fields that come before the ascent.
  a.at += 8;
  font->ascent = a.I32();
  font->descent = a.I32();

  // Metrics of every glyph, in glyph order.
  Reader m{data, metrics->offset};
  const std::uint32_t metricsFormat = m.Get(4);
  m.msb = metricsFormat & PCF_BYTE_MSB;
  std::vector<PcfGlyph> glyphs;
  const bool compressed = metricsFormat & PCF_COMPRESSED_METRICS;
  // Compressed metrics store the count in 16 bits; uncompressed ones store it in 32 bits.
  const int glyphCount = compressed ? m.I16() : m.I32();
  for (int i = 0; i < glyphCount && m.ok; ++i) {
    PcfGlyph g;
    if (compressed) {
      // Each compressed value is an unsigned byte offset by 0x80, so 0x7E reads as -2.
      g.leftBearing = m.U8() - 0x80;
      g.rightBearing = m.U8() - 0x80;
      g.width = m.U8() - 0x80;
      g.ascent = m.U8() - 0x80;
      g.descent = m.U8() - 0x80;
    } else {
      g.leftBearing = m.I16();
      g.rightBearing = m.I16();
      g.width = m.I16();
      g.ascent = m.I16();
      g.descent = m.I16();
      // The sixth field of an uncompressed entry is read and dropped.
      m.I16();
    }
    glyphs.push_back(g);
  }

  // Bitmaps: rows padded to 1 << (format & 3) bytes.
  Reader b{data, bitmaps->offset};
  const std::uint32_t bitmapFormat = b.Get(4);
  b.msb = bitmapFormat & PCF_BYTE_MSB;
  const bool bitMsb = bitmapFormat & PCF_BIT_MSB;
  // The low two bits of the format choose the row padding: a value of 2 pads each row to 4 bytes.
  const int pad = 1 << (bitmapFormat & 3);
  const int bitmapCount = b.I32();
  std::vector<std::uint32_t> offsets(LB_Index(bitmapCount));
  for (auto& o : offsets) o = b.Get(4);
  // The count of the bitmap data that follows is in bitsStart, which these offsets are relative
  // to.
  b.at += 16;  // the four possible total sizes
  const std::size_t bitsStart = b.at;
  for (int i = 0; i < glyphCount && i < bitmapCount; ++i) {
    PcfGlyph& g = glyphs[LB_Index(i)];
    const int w = g.rightBearing - g.leftBearing;
    const int h = g.ascent + g.descent;
    // Rounds the bytes a row needs up to a multiple of pad: w = 10 needs 2 bytes, and with pad 4
    // that gives 5 - 5 % 4 = 4.
    const int rowBytes = (w + 7) / 8 + pad - 1 - ((w + 7) / 8 + pad - 1) % pad;
    for (int r = 0; r < h; ++r) {
      std::vector<bool> row(LB_Index(w > 0 ? w : 0));
      for (int x = 0; x < w; ++x) {
        const std::size_t at =
            bitsStart + offsets[LB_Index(i)] + LB_Index(r) * LB_Index(rowBytes) + LB_Index(x / 8);
        // Bitmap reads index the data directly instead of going through the Reader, so their
        // bounds are checked here and fail at once.
        if (at >= data.size()) {
          *error = path + ": bitmap outside the file";
          return false;
        }
        const int bit = bitMsb ? 7 - x % 8 : x % 8;
        row[LB_Index(x)] = (data[at] >> bit) & 1;
      }
      g.rows.push_back(row);
    }
    // Only glyphs that have a bitmap entry are marked present.
    g.present = true;
  }

  // Encodings: character code -> glyph index.
  Reader e{data, encodings->offset};
  const std::uint32_t encodingFormat = e.Get(4);
  e.msb = encodingFormat & PCF_BYTE_MSB;
  // The first two values bound the low byte of a code and the next two bound the high byte; one
  // 16-bit glyph index follows for each code in those ranges.
  const int min2 = e.I16(), max2 = e.I16(), min1 = e.I16(), max1 = e.I16();
  e.I16();  // default character
  font->glyphs.assign(256, PcfGlyph{});
  for (int b1 = min1; b1 <= max1; ++b1) {
    for (int b2 = min2; b2 <= max2; ++b2) {
      const std::uint16_t index = static_cast<std::uint16_t>(e.Get(2));
      const int code = b1 * 256 + b2;
      // 0xFFFF means that code has no glyph. Codes outside 0..255 and indices beyond the glyph
      // list are skipped, so such codes stay blank, with present false.
      if (index != 0xFFFF && code >= 0 && code < 256 && index < glyphs.size())
        font->glyphs[LB_Index(code)] = glyphs[index];
    }
  }
  // Reads that ran past the end returned zeros up to this point; the result is rejected only now,
  // once every table has been read.
  if (!a.ok || !m.ok || !b.ok || !e.ok) {
    *error = path + " is truncated";
    return false;
  }
  return true;
}
