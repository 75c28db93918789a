#pragma once
// UTF-8 text as windows-1251 bytes, the character set the metafile's texts are written in.
// A character the code page lacks, or a malformed UTF-8 sequence, becomes '?'. Any thread.

#include <string>
#include <string_view>

std::string Utf8ToCp1251(std::string_view utf8);
