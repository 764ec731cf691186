#pragma once
// The program's texts are bytes as its files hold them; a text on the bus is UTF-8. Names read from
// files written on other systems hold bytes that are no UTF-8 (a Latin-1 "é" is the one byte E9),
// and a client must be able to hand such a name back and reach the same item. So the bytes go
// over the bus as follows, and every byte string comes back from its text unchanged:
// - what is UTF-8 travels as that text, as it always did;
// - a byte that is no part of UTF-8 travels as the private-use character U+EF80 + (byte - 0x80),
//   from U+EF80 to U+EFFF;
// - those private-use characters, where a name holds them itself, travel byte by byte the same way.
// A client's text becomes bytes the other way round: those private-use characters are their bytes,
// every other character its UTF-8.

#include <QString>
#include <string>
#include <string_view>

QString BusText(std::string_view bytes);
std::string ProgramText(const QString& text);
