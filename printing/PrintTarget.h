#pragma once
// Where a print job goes when the person has not chosen yet, and why a job could not start.
//
// Window thread only (reads the printer); no state.

#include <QString>
#include <cstdint>
#include <string>

class QPrinter;

// The PDF file offered for a print to file that has no name yet: `title` plus ".pdf" in the
// user's documents folder when that folder exists, else in the home folder. A "/" in the title
// reads as "_"; an empty title gives "print.pdf".
QString DefaultPdfFileName(const std::string& title);

// Gives a printer that prints to a PDF file without a file name the default name of `title`;
// other printers are left as they are.
void OfferDefaultFileName(QPrinter& printer, const std::string& title);

// The text of the box that says a print job on `printer` could not start, in `language`
// (0 English, 1 and 2 Russian): the file and the system's reason for a PDF file, the printer's
// name otherwise.
std::string PrintStartFailureText(const QPrinter& printer, int32_t language);
