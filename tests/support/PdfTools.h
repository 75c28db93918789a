#pragma once
// The text and page count of a PDF file, read by the poppler tools (pdftotext, pdfinfo). The tools
// run through posix_spawn with their output on a pipe, not through QProcess: a QProcess start
// leaves ThreadSanitizer refusing the threads that later tests of the same binary start.
// Any thread.

#include <string>
#include <vector>

namespace testsupport {

// What the program wrote to its standard output; empty when it could not be started or failed.
std::string RunTool(const std::string& program, const std::vector<std::string>& args);

// The text of the whole file (page 0) or of one page, laid out as printed (-layout).
std::string PdfText(const std::string& file, int page = 0);

// The file's page count; -1 when pdfinfo cannot tell.
int PdfPages(const std::string& file);

}  // namespace testsupport
