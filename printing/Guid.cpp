/*
 * Makes random GUIDs and converts them to and from their braced text form.
 */
#include "printing/Guid.h"

namespace {

constexpr size_t kRegistryFormLength = 38;

}  // namespace

int32_t GetGUID(QUuid& guid) {
  guid = QUuid::createUuid();
  return guid.isNull() ? kGuidFailed : kGuidOk;
}

std::string GUIDToString(const QUuid& guid) {
  return guid.toString(QUuid::WithBraces).toUpper().toStdString();
}

QUuid StringToGUID(const std::string& text) {
  // Qt's parser also takes a text without braces, so the strict form is checked first.
  if (text.size() != kRegistryFormLength || text.front() != '{' || text.back() != '}') return {};
  return QUuid::fromString(QLatin1String(text.data(), static_cast<qsizetype>(text.size())));
}
