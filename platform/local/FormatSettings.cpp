/*
 * Holds the process-side format record and fills it from locales. The first FormatSettings call
 * creates the record with the system's decimal point; TakeDateAndTimeFormats later overwrites the
 * date separator and long time format, translating the latter through TimeFormatOf.
 */
#include "platform/local/FormatSettings.h"

#include <QLocale>

namespace {

TFormatSettings InitialSettings() {
  TFormatSettings s;
  QString point = QLocale::system().decimalPoint();
  // The field is a single char, so a longer or non-ASCII decimal point leaves the default '.'.
  if (point.size() == 1 && point[0].unicode() < 0x80) s.DecimalSeparator = static_cast<char>(point[0].unicode());
  return s;
}

// A run of `c` from `i` in `text`.
qsizetype Run(const QString& text, qsizetype i, QChar c) {
  qsizetype n = 0;
  while (i + n < text.size() && text[i + n] == c) ++n;
  return n;
}

// A locale's time format in the record's vocabulary.
std::string TimeFormatOf(const QString& format) {
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {  // quoted text, '' a quote
      const qsizetype end = format.indexOf(u'\'', i + 1);
      // An unclosed quote runs to the end of the format, so the loop still advances.
      const qsizetype stop = end < 0 ? format.size() : end + 1;
      out += format.mid(i, stop - i);
      i = stop;
      continue;
    }
    const qsizetype n = Run(format, i, c);
    // Dropping the preceding blanks too turns "H:mm:ss t" into "h:mm:ss".
    if (c == u't') {  // the time zone, with the blanks before it
      while (out.endsWith(u' ')) out.chop(1);
    } else if (c == u'A' || c == u'a') {
      // Steps over the P of a two-letter marker, so "AP" and a lone "A" both yield one "AM/PM".
      if (i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p')) ++i;
      out += c == u'A' ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
      i += 1;
      continue;
    } else if (c == u'H') {
      out += QString(n, u'h');
    } else {
      out += format.mid(i, n);
    }
    i += n;
  }
  return out.trimmed().toStdString();
}

}  // namespace

void TakeDateAndTimeFormats(TFormatSettings& settings, const QLocale& locale) {
  if (locale.language() == QLocale::C) return;
  const QString date = locale.dateFormat(QLocale::ShortFormat);
  for (const QChar c : date) {
    // In "dd/MM/yyyy" the letters are skipped and '/' is taken. A non-ASCII separator also ends
    // the search, leaving the earlier setting.
    if (c.isLetter() || c == u'\'') continue;
    if (c.unicode() < 0x80) settings.DateSeparator = static_cast<char>(c.unicode());
    break;
  }
  const std::string time = TimeFormatOf(locale.timeFormat(QLocale::LongFormat));
  if (!time.empty()) settings.LongTimeFormat = time;
}

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = InitialSettings();
  return settings;
}
