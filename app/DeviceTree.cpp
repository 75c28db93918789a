// The main window's register and tree: scanning the base folders, the group selector, the
// filter, the tree and the selection.
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "app/FR88VMain.h"
#include "app/FormHelpers.h"
#include "app/MainTexts.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/GroupsFile.h"
#include "app/register/RegisterFiles.h"
#include "app/register/RegisterTexts.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"

namespace {

// Data kept on a node: the address of its object, its NodeKind and its image index. The kind tells
// TreeView1MouseDown which type the address must be cast back to, so the two must be stored as a
// matching pair.
constexpr int kObjectRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
enum NodeKind { kNoObject = 0, kDeviceNode = 1, kModuleNode = 2 };

// A tree node ordered by TreeView1Compare.
class TTreeNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Qt calls this while sorting. Only the text of column 0 counts, compared as text and not as
  // numbers, so module 10 comes before module 2.
  bool operator<(const QTreeWidgetItem& other) const override {
    return TFR88VMain::TreeView1Compare(text(0).toStdString(), other.text(0).toStdString()) < 0;
  }
};

// ImageList1: four 16 x 16 pictures.
QPixmap TreePicture(int index) {
  // `index` must lie in 0..3, one for each colour. Index 0 is drawn as a square, the others as
  // circles.
  static const QColor kColours[] = {QColor(128, 128, 128), QColor(0, 128, 0), QColor(0, 0, 192),
                                    QColor(192, 0, 0)};
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(kColours[index]);
  painter.setPen(Qt::black);
  if (index == 0)
    painter.drawRect(3, 3, 10, 10);
  else
    painter.drawEllipse(2, 2, 12, 12);
  return picture;
}

// Shows `image`, and image 0 while the node is selected.
void SetNodeImage(QTreeWidgetItem* node, int image) {
  QIcon icon;
  icon.addPixmap(TreePicture(image), QIcon::Normal);
  icon.addPixmap(TreePicture(0), QIcon::Selected);
  node->setIcon(0, icon);
  node->setData(0, kImageRole, image);
}

TTreeNode* AddNode(QTreeWidgetItem* parent, const std::string& text, void* object, NodeKind kind) {
  auto* node = new TTreeNode;
  node->setText(0, QString::fromStdString(text));
  // The node holds a bare address and owns nothing, so the object must live as long as the node
  // can be pressed. The root stores null, which marks it as having no object.
  node->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  node->setData(0, kKindRole, kind);
  // A starting picture for the new node. BuildDeviceTree replaces it on device nodes, while module
  // nodes keep it.
  SetNodeImage(node, TFR88VMain::kImageRoot);
  // Without a parent the node belongs to nobody yet, and the caller must insert it into the tree.
  if (parent) parent->addChild(node);
  return node;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // For " 12\t" the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2
  // and the result is "12". Text of blanks alone has already returned empty.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool FileExists(const std::string& path) {
  // With an error code the test does not throw; a path that cannot be examined counts as absent.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Sets an editable selector's text as the component library did: the matching item becomes
// the current one, or none.
void SetSelectorText(QComboBox* box, const QString& text) {
  int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Has to come before setEditText: an index of -1 empties the edit box, which would wipe a text
  // set earlier.
  box->setCurrentIndex(index);
  if (index < 0) box->setEditText(text);
}

void FillSelector(QComboBox* box, const platform::IniFile& groups) {
  // The first item added to an empty selector becomes current by itself, so callers set the wanted
  // text after filling.
  box->clear();
  for (const std::string& section : groups.ReadSections())
    box->addItem(QString::fromStdString(section));
}

// A device still under its default name (the name row in any language and its serial number,
// as the family plug-in wrote it in the language of the day) is shown under the default of the
// current language; a name the operator gave is left alone. Its modules take the same name.
// Run on a record just built, before any plug-in is handed it.
void NameInLanguage(TR88V_DataDevice& device) {
  const std::string wanted = LanguageText(kDeviceShowAsRow) + device.SerialDeviceText;
  if (device.ShowAs == wanted) return;
  for (int32_t language = 0; language < 3; ++language) {
    // A name that matches none of the three languages falls through the loop and stays unchanged.
    if (device.ShowAs != LanguageText(kDeviceShowAsRow, language) + device.SerialDeviceText)
      continue;
    device.ShowAs = wanted;
    for (TR88V_DataModule* module : device.Modules)
      if (module) module->ShowAs = wanted;
    return;
  }
}

}  // namespace

int TFR88VMain::TreeView1Compare(const std::string& first, const std::string& second) {
  // Reduces the result to 1, 0 or -1. The comparison goes byte by byte, so it is case-sensitive
  // and ignores the locale.
  int order = first.compare(second);
  return order > 0 ? 1 : order < 0 ? -1 : 0;
}

int32_t TFR88VMain::ScanDeviceFolders() {
  int32_t count = 0;
  bool passedOver = false;
  auto scan = [&](const std::string& base) {
    // The folder list is asked for without a limit so that an excess can be noticed: exactly
    // kMaxDevices folders raise no message, one more does.
    for (const std::string& name : ListSubfolders(base, SIZE_MAX)) {
      if (count == kMaxDevices) {
        passedOver = true;
        break;
      }
      // The record takes the data range, the status relay and the library path at construction, so
      // FormShow must have made the relay and read the settings before this scan.
      allDevices_.push_back(std::make_unique<TR88V_DataDevice>(
          base, ShowDataArhive, StatusRelay, PathLib, platform::JoinPath(base, name)));
      NameInLanguage(*allDevices_.back());
      // Devices is a plain table over records owned by allDevices_. Growing the vector moves the
      // owning pointers but not the records, so these addresses stay valid.
      Devices[count++] = allDevices_.back().get();
    }
  };
  scan(PathBazaNet);
  // When both settings name the same folder it is scanned once; otherwise its devices would be
  // listed twice.
  if (PathBazaLoger != PathBazaNet) scan(PathBazaLoger);
  if (passedOver) platform::ShowMessage(LanguageText(kTooManyDevicesRow), kRegisterCaption);
  if (FGrups) {
    FGrups->NetFolder = PathBazaNet;
    FGrups->LogerFolder = PathBazaLoger;
    FGrups->RebuildBuiltInGroups();
  }
  DeviceCount = count;
  return count;
}

void TFR88VMain::LoadGroupList() {
  const std::string path = platform::JoinPath(PathBazaNet, "GrupsGk.ini");
  // Created even when the file is absent, so CBGrups1Change can look for the file again at a later
  // change.
  GroupsFile = std::make_unique<platform::IniFile>(path);
  if (FileExists(path)) {
    FillSelector(CBGrups1, *GroupsFile);
    CBGrups1->setCurrentIndex(CBGrups1->count() > 0 ? 0 : -1);
  }
  // Start-up shows the "all" group whatever item was made current above, in step with the filter
  // being off.
  SetSelectorText(CBGrups1, LangText(kAllGroupRow));
  GroupFilterOn = false;
}

void TFR88VMain::CBGrups1Change() {
  if (GroupsFile && FileExists(GroupsFile->FileName())) {
    // Text and index are saved first, because refilling the selector loses both.
    const QString text = CBGrups1->currentText();
    const int index = CBGrups1->currentIndex();
    // The selector sends no signals while it is refilled.
    const QSignalBlocker quiet(CBGrups1);
    FillSelector(CBGrups1, *GroupsFile);
    SetSelectorText(CBGrups1, text);
    if (index >= 0 && index < CBGrups1->count()) CBGrups1->setCurrentIndex(index);
    // The "all" group is recognised by its text in the current language; any other text turns the
    // filter on.
    GroupFilterOn = CBGrups1->currentText() != LangText(kAllGroupRow);
  } else {
    const QSignalBlocker quiet(CBGrups1);
    SetSelectorText(CBGrups1, LangText(kAllGroupRow));
    GroupFilterOn = false;
  }
  BuildDeviceTree();
}

void TFR88VMain::EdFilterKeyPress(char key) {
  if (key == '\r') BuildDeviceTree();
}

void TFR88VMain::BuildDeviceTree() {
  // Sorting is off during the build, so nodes stay where they are inserted and the order is worked
  // out once at the end.
  TreeView1->setSortingEnabled(false);
  TreeView1->clear();
  QTreeWidgetItem* root = AddNode(nullptr, CBGrups1->currentText().toStdString(), nullptr, kNoObject);
  TreeView1->addTopLevelItem(root);
  const std::string group = CBGrups1->currentText().toStdString();
  const std::string filter = EdFilter->text().toStdString();
  std::vector<std::string> groupKeys;
  // The key names of the group's section are the serial numbers of its devices. They are read
  // once, before the loop, and trimmed so that blanks around a key do not prevent the exact match
  // below.
  if (GroupFilterOn && GroupsFile)
    for (const std::string& key : GroupsFile->ReadSection(group)) groupKeys.push_back(Trimmed(key));

  for (int32_t i = 0; i < DeviceCount; ++i) {
    TR88V_DataDevice* device = Devices[i];
    if (GroupFilterOn && std::find(groupKeys.begin(), groupKeys.end(), device->SerialDeviceText) ==
                             groupKeys.end())
      continue;
    device->Language = Language;
    // The name filter comes on top of the group filter: a device must pass both. It looks for the
    // text anywhere in the name, with case counting, and an empty box lets everything through.
    if (!filter.empty() && device->ShowAs.find(filter) == std::string::npos) continue;
    TTreeNode* node = AddNode(nullptr, device->ShowAs, device, kDeviceNode);
    // Position 0 is only provisional, since the sort at the end sets the final order.
    root->insertChild(0, node);
    // A device with both flags set shows the modem picture, because Modem is tested first.
    SetNodeImage(node, device->Modem ? kImageModem : device->IrDA ? kImageIrDA : kImageDevice);
    // The walk ends at the device's module count, at kMaxModules or at the first null entry,
    // whichever comes first. Modules are numbered from 1 in the text, so index 0 is shown as 1.
    for (int32_t j = 0; j < device->AllModulesCounter && j < TR88V_DataDevice::kMaxModules; ++j) {
      TR88V_DataModule* module = device->Modules[j];
      if (!module) break;
      std::string text = LanguageText(kModuleNumberRow) + std::to_string(j + 1) + " " +
                         LanguageText(kModuleTypeRow) + " " + std::to_string(module->ModuleType);
      AddNode(node, text, module, kModuleNode);
      module->Language = Language;
    }
  }
  TreeView1->expandAll();
  TreeView1->setSortingEnabled(true);
  // Enabling sorting uses the header's present column and direction, so column 0 ascending is
  // asked for explicitly.
  TreeView1->sortItems(0, Qt::AscendingOrder);
}

void TFR88VMain::SetCommandState(bool setup, bool update, bool module) {
  SBUpDateBaza->setEnabled(update);
  SBView->setEnabled(module);
  SBPrint->setEnabled(module);
  SBSetup->setEnabled(setup);
}

void TFR88VMain::TreeView1MouseDown() {
  // Everything is reset before the node is looked at, so a press on the root leaves no selection,
  // no notes and the commands switched off.
  Memo1->clear();
  SelectedDevice = nullptr;
  SelectedModule = nullptr;
  UpDateBaza1->setVisible(false);
  View1->setVisible(false);
  Setup1->setVisible(false);
  SetCommandState(false, false, false);

  QTreeWidgetItem* node = TreeView1->currentItem();
  void* object = node ? reinterpret_cast<void*>(node->data(0, kObjectRole).value<quintptr>())
                      : nullptr;
  if (!object) {
    setWindowTitle("NetR88V");
    return;
  }
  const std::vector<std::string>* notes = nullptr;
  if (node->data(0, kKindRole).toInt() == kDeviceNode) {
    SelectedDevice = static_cast<TR88V_DataDevice*>(object);
    SelectedIsDevice = true;
    Setup1->setVisible(true);
    // Updating is offered for a device unless it is a Loger one. Viewing belongs to modules, so
    // the two branches switch opposite buttons.
    UpDateBaza1->setVisible(!SelectedDevice->Loger);
    SetCommandState(true, !SelectedDevice->Loger, false);
    notes = &SelectedDevice->Notes;
  } else {
    SelectedModule = static_cast<TR88V_DataModule*>(object);
    SelectedIsDevice = false;
    View1->setVisible(true);
    Setup1->setVisible(true);
    SetCommandState(true, false, true);
    notes = &SelectedModule->Notes;
  }
  // `notes` points into the selected record, and one of the two branches above has set it by now.
  for (const std::string& line : *notes) Memo1->appendPlainText(QString::fromStdString(line));
  setWindowTitle("NetR88V (" + node->text(0) + ")");
}
