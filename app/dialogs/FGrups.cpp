/*
 * Edits device groups stored as sections of one groups file, where a key stands for a device and
 * its value is the path of that device's register file. FormShow rebuilds the built-in groups from
 * the device folders, which also creates GroupsIni, and Refresh then fills the combo box and both
 * lists from it. The combo text is the shared state: it names the group the arrow buttons change,
 * or holds the word from GrupsWord while the left list shows groups instead of members. Edits go
 * straight to GroupsIni, and the controls are then reloaded from it.
 */
#include "app/dialogs/FGrups.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/dialogs/CheckList.h"
#include "app/dialogs/DialogSupport.h"
#include "components/widgets/FormList.h"
#include "app/dialogs/GroupsFile.h"
#include "app/register/RegisterFiles.h"
#include "platform/local/LanguageText.h"

namespace {

using dialogs::Named;
using dialogs::Q;

// Window title and button caption, but also a mark: this word in the combo box means that the left
// list holds groups, so BitBtn2Click refuses it as a group name.
const TLangRow kGrupsRow = {"Grups", "Группы", "Групи"};

QStringList ToQStringList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& text : texts) list << Q(text);
  return list;
}

std::vector<std::string> ComboItems(const QComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
  return items;
}

}  // namespace

TFGrups::TFGrups(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FGrups"));
  AddForm(this);
  setModal(true);

  CBGrups1 = Named(new QComboBox(this), "CBGrups1");
  CBGrups1->setEditable(true);
  // Enter must not add the typed text to the drop-down, which mirrors the sections of the file.
  CBGrups1->setInsertPolicy(QComboBox::NoInsert);
  CBGrups1->setFont(QFont(QStringLiteral("Arial")));
  GLBGrups = Named(new QListWidget(this), "GLBGrups");
  GLBGrups1 = Named(new QListWidget(this), "GLBGrups1");
  BitBtn2 = Named(new QPushButton(QStringLiteral("<"), this), "BitBtn2");
  Button1 = Named(new QPushButton(QStringLiteral(">"), this), "Button1");
  Grups = Named(new QPushButton(this), "Grups");
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the combo box
  // would press one.
  for (QPushButton* button : {BitBtn2, Button1, Grups}) button->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(CBGrups1, 1);
  top->addWidget(Grups);
  layout->addLayout(top);
  auto* lists = new QHBoxLayout;
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(BitBtn2);
  arrows->addWidget(Button1);
  arrows->addStretch();
  lists->addWidget(GLBGrups, 1);
  lists->addLayout(arrows);
  lists->addWidget(GLBGrups1, 1);
  layout->addLayout(lists, 1);

  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Grups, &QPushButton::clicked, this, [this] { GrupsClick(); });
  // Only the operator's changes reach the handler: programmatic ones block the signal.
  connect(CBGrups1, &QComboBox::editTextChanged, this, [this] { CBGrups1Change(); });
}

void TFGrups::Execute(const std::string& netFolder, const std::string& logerFolder) {
  NetFolder = netFolder;
  LogerFolder = logerFolder;
  exec();
}

void TFGrups::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimized window is restored,
  // and must not reset the combo text.
  if (!event->spontaneous()) FormShow();
  dialogs::OpenAtSizeHint(this);
}

std::string TFGrups::ComboText() const { return CBGrups1->currentText().toStdString(); }

std::string TFGrups::GrupsWord() const { return LanguageText(kGrupsRow); }

TFGrups::DeviceSerial TFGrups::ReadDeviceSerial(const std::string& deviceFolder) {
  SerialIni.emplace(deviceFolder + "/" + kDeviceRegisterFile);
  return {SerialIni->FileName(), SerialIni->ReadString("DeviceInfo", "SerialDevice", "")};
}

bool TFGrups::RebuildBuiltInGroups() {
  if (!GroupsIni) GroupsIni.emplace(NetFolder + "/" + kGroupsFileName);
  const std::string all = LanguageText(kAllGroupRow);
  const std::string net = LanguageText(kNetGroupRow);
  const std::string loger = LanguageText(kLogerGroupRow);
  // One update: the file is read once and written once, under its lock, so a user's group
  // survives another program rebuilding at the same time.
  GroupsIni->BeginUpdate();
  // Erasing first drops devices whose folders are gone; sections with other names are left alone.
  for (const std::string& section : {all, net, loger}) GroupsIni->EraseSection(section);

  auto writeMembers = [this](const std::string& base, const std::string& section) {
    for (const std::string& name : ListGroupDeviceFolders(base)) {
      const DeviceSerial device = ReadDeviceSerial(base + "/" + name);
      GroupsIni->WriteString(section, GroupKey(device.serialText), device.registerPath);
    }
  };
  writeMembers(NetFolder, all);
  writeMembers(NetFolder, net);
  // With folders A and B, "all" gets the devices of both, "net" those of A and "loger" those of B.
  // If both are A, the devices are written once to "all" and "net", and "loger" stays empty.
  if (LogerFolder != NetFolder) {
    writeMembers(LogerFolder, all);
    writeMembers(LogerFolder, loger);
  }
  return GroupsIni->EndUpdate();
}

void TFGrups::FormShow() {
  const QString all = Q(LanguageText(kAllGroupRow));
  setWindowTitle(Q(GrupsWord()));
  Grups->setText(Q(GrupsWord()));
  {
    const QSignalBlocker block(CBGrups1);
    CBGrups1->clear();
    CBGrups1->addItem(all);
    CBGrups1->setCurrentIndex(0);
    CBGrups1->setEditText(all);
  }
  // Must come before Refresh, which returns at once while GroupsIni is empty.
  RebuildBuiltInGroups();
  Refresh();
}

void TFGrups::Refresh() {
  if (!GroupsIni) return;
  // Clearing and refilling the combo box changes its edit text, so text and index are saved first
  // and put back last. Without the block these changes would reach CBGrups1Change, which calls
  // Refresh again.
  const QSignalBlocker block(CBGrups1);
  const QString text = CBGrups1->currentText();
  const int index = CBGrups1->currentIndex();
  CBGrups1->clear();
  CBGrups1->addItems(ToQStringList(GroupsIni->ReadSections()));
  dialogs::SetCheckListItems(*GLBGrups1, GroupsIni->ReadSection(LanguageText(kAllGroupRow)));
  // An old index of 4 with three sections left becomes -1, no selection. Selecting an entry
  // overwrites the edit text, so setEditText has to follow.
  CBGrups1->setCurrentIndex(index < CBGrups1->count() ? index : -1);
  CBGrups1->setEditText(text);
  dialogs::SetCheckListItems(*GLBGrups, GroupsIni->ReadSection(text.toStdString()));
}

void TFGrups::CBGrups1Change() {
  if (CBGrups1->currentText().isEmpty()) return;
  Refresh();
  CBGrups1->lineEdit()->setCursorPosition(static_cast<int>(CBGrups1->currentText().size()));
}

void TFGrups::BitBtn2Click() {
  if (!GroupsIni) return;
  const std::string group = ComboText();
  const std::string all = LanguageText(kAllGroupRow);
  // An empty name would make a nameless section.
  if (group.empty() || group == GrupsWord() || group == all) return;
  // The right list holds keys of the all-devices group, so the register path of a checked device
  // is looked up there and copied.
  for (int row : dialogs::CheckedRows(*GLBGrups1)) {
    const std::string key = dialogs::CheckListItemText(*GLBGrups1, row);
    GroupsIni->WriteString(group, key, GroupsIni->ReadString(all, key, ""));
  }
  Refresh();
}

void TFGrups::Button1Click() {
  if (!GroupsIni) return;
  const std::string group = ComboText();
  if (group == LanguageText(kAllGroupRow)) return;
  if (group == GrupsWord()) {
    // The left list shows the groups; its first entry is never erased.
    for (int row : dialogs::CheckedRows(*GLBGrups))
      if (row > 0) GroupsIni->EraseSection(dialogs::CheckListItemText(*GLBGrups, row));
    {
      // GrupsClick lists the combo entries, not the file, so they are reloaded here to drop the
      // erased groups.
      const QSignalBlocker block(CBGrups1);
      CBGrups1->clear();
      CBGrups1->addItems(ToQStringList(GroupsIni->ReadSections()));
    }
    GrupsClick();
    return;
  }
  for (int row : dialogs::CheckedRows(*GLBGrups))
    GroupsIni->DeleteKey(group, dialogs::CheckListItemText(*GLBGrups, row));
  Refresh();
}

void TFGrups::GrupsClick() {
  dialogs::SetCheckListItems(*GLBGrups, ComboItems(*CBGrups1));
  // Unblocked, the new text would reach CBGrups1Change, and Refresh would replace the groups just
  // listed with the members of a section of that name.
  const QSignalBlocker block(CBGrups1);
  CBGrups1->setEditText(Q(GrupsWord()));
}
