#include "automation/bus/BusText.h"

#include <QChar>
#include <QList>

namespace {

// The characters that stand for single bytes 0x80 to 0xFF.
constexpr char32_t kFirstByteCharacter = 0xEF80;
constexpr char32_t kLastByteCharacter = 0xEFFF;

bool StandsForByte(char32_t c) { return c >= kFirstByteCharacter && c <= kLastByteCharacter; }

// The length of the UTF-8 sequence at the start of bytes and the character it encodes; 0 where
// the bytes there are no UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a character beyond U+10FFFF).
size_t Sequence(std::string_view bytes, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

void Append(QString& text, char32_t c) {
  if (QChar::requiresSurrogates(c)) {
    text += QChar(QChar::highSurrogate(c));
    text += QChar(QChar::lowSurrogate(c));
  } else {
    text += QChar(static_cast<char16_t>(c));
  }
}

}  // namespace

QString BusText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    char32_t c = 0;
    const size_t length = Sequence(bytes, c);
    if (length == 0 || StandsForByte(c)) {
      // Byte by byte: a lead byte that starts no sequence, or each byte of a character that
      // would read back as bytes. Such bytes are all 0x80 and up.
      const size_t count = length == 0 ? 1 : length;
      for (size_t i = 0; i < count; ++i)
        Append(text, kFirstByteCharacter + (static_cast<unsigned char>(bytes[i]) - 0x80));
      bytes.remove_prefix(count);
    } else {
      Append(text, c);
      bytes.remove_prefix(length);
    }
  }
  return text;
}

std::string ProgramText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    if (StandsForByte(c)) {
      bytes += static_cast<char>(c - kFirstByteCharacter + 0x80);
    } else if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      bytes += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      bytes += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return bytes;
}
