/*
 * Builds and runs the main window: a tool bar, a device tree with a notes pane below it, and a
 * status line. The constructor makes the controls and the port components, while the settings,
 * open ports and device tree come with the first show event, in a fixed order because later steps
 * use what earlier ones set. Settings are read from the file, or taken from a first-run dialog
 * when there is no file. Status texts may arrive on another thread and are passed to the window
 * thread. On destruction the ports, devices and relay are handed over for deletion after the
 * device thread has stopped.
 */
#include "app/FR88VMain.h"
#include "app/ConnectCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "app/FR88VSetup.h"
#include "app/DeviceThreadRetirement.h"
#include "app/FormHelpers.h"
#include "app/MainTexts.h"
#include "app/PortSlots.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/VqCheckListDevicePresence.h"
#include "app/dialogs/FPrint.h"
#include "components/widgets/EditDigital.h"
#include "components/widgets/FormList.h"
#include "components/widgets/FormStatus.h"
#include "components/widgets/TrayComp.h"
#include "devcom/VqLabel.h"
#include "platform/HelpService.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"
#include "platform/ProgramFiles.h"
#include "platform/WindowThread.h"
#include "platform/local/FormatSettings.h"

namespace {

// The tree of the main window: reports every mouse press after the view has handled it (so
// the pressed node is already selected, a right click included).
class TTreeView1 : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Optional: while it is empty, a press is handled by the tree alone.
  std::function<void()> OnMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QTreeWidget::mousePressEvent(event);
    if (OnMouseDown) OnMouseDown();
  }
};

// The filter box: Enter is reported as character 13.
class TEdFilter : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(char)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Enter is used up here and does not reach QLineEdit, so its returnPressed signal is not sent.
    // Other keys go to the base class and are not reported.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (OnKeyPress) OnKeyPress('\r');
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

QToolButton* SpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
  auto* button = dialogs::Named(new QToolButton(parent), name);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setAutoRaise(true);
  return button;
}

// The item is made without a text; ApplyLanguage fills it in once the language is known.
QAction* MenuItem(QMenu* menu, const char* name) {
  auto* action = menu->addAction(QString());
  action->setObjectName(name);
  return action;
}

}  // namespace

TFR88VMain::TFR88VMain(QWidget* parent)
    : QMainWindow(parent),
      ConfigPath(platform::BesideProgram(".ini")),
      ProgramFolder(platform::ProgramFolder()),
      PortKnown(PortIsKnown) {
  setObjectName("FR88VMain");
  setWindowTitle("NetR88V");
  AddForm(this);
  CreateControls();
  // The components are only created here. Which of them are opened is decided in OpenPortSlots,
  // after the settings have been read.
  for (TNewDevCom*& port : Ports) port = CreatePortComponent();  // NewDevCom1 .. NewDevCom16
  CreateModemLink();
}

// The relay's OnText target: hands each text to the window's ShowStatus on the window thread
// while the window lives. It outlives the window with the relay, so a caption set on the
// device thread after the window has gone reaches nothing.
struct TFR88VMain::StatusSink {
  // Shared by the window, the sink and each call still waiting in the queue. Clearing the pointee
  // therefore reaches all of them at once, which clearing a single copy of the pointer would not.
  const std::shared_ptr<TFR88VMain*> window;  // the pointee is read and cleared on the window thread

  void Text(int32_t code, const char* text) {
    // The text is copied because a posted call runs later, when the caller's buffer may be gone.
    // Capturing the shared pointer instead of `this` keeps the call valid even after the sink has
    // been deleted.
    auto show = [target = window, code, copy = std::string(text ? text : "")] {
      // Tested when the call runs and not when it is posted, since the window may be destroyed in
      // between.
      if (*target) (*target)->ShowStatus(code, copy.c_str());
    };
    if (platform::OnWindowThread())
      show();
    else
      platform::PostToWindow(show);
  }
};

TFR88VMain::~TFR88VMain() {
  // Done first, so that a status text raised during the rest of the shutdown no longer touches the
  // window. The sink is null when the window was never shown, because FormShow creates it.
  if (statusSink_) *statusSink_->window = nullptr;
  ReleaseModemLink();
  // Work still running on the device thread may point at the ports, the devices and their
  // relay (a reader's timers, a family's DTR pulse): the ports close there now, and all of them
  // are deleted once the device thread has stopped.
  const std::array<TNewDevCom*, kPortSlotCount> ports = Ports;
  for (TNewDevCom* port : ports)
    if (port) ClosePortComponent(port);
  // The window forgets the ports here; from now on the copy in `ports` is what leads to them.
  Ports = {};
  std::vector<TR88V_DataDevice*> devices;
  // Ownership passes to plain pointers because the release is stored in a std::function, which
  // needs a callable that can be copied, and unique_ptr captures cannot be.
  for (std::unique_ptr<TR88V_DataDevice>& device : allDevices_) devices.push_back(device.release());
  RetireUntilDeviceThreadStops(
      [ports, devices, relay = statusRelay_.release(), sink = statusSink_] {
        for (TNewDevCom* port : ports)
          if (port) DeletePortComponent(port);
        // The devices go before the relay, which each of them was given at construction.
        for (TR88V_DataDevice* device : devices) delete device;
        delete relay;
        // Last, because the relay's OnText is bound to this sink.
        delete sink;
      });
}

void TFR88VMain::CreateControls() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);

  Panel2 = dialogs::Named(new QWidget(central), "Panel2");
  auto* bar = new QHBoxLayout(Panel2);
  bar->setContentsMargins(2, 2, 2, 2);
  SBNewConnect = SpeedButton(Panel2, "SBNewConnect", QStyle::SP_FileDialogNewFolder);
  SBUpDateBaza = SpeedButton(Panel2, "SBUpDateBaza", QStyle::SP_BrowserReload);
  SBView = SpeedButton(Panel2, "SBView", QStyle::SP_FileDialogContentsView);
  SBLoger = SpeedButton(Panel2, "SBLoger", QStyle::SP_DriveHDIcon);
  SBSetup = SpeedButton(Panel2, "SBSetup", QStyle::SP_FileDialogDetailedView);
  SBPrint = SpeedButton(Panel2, "SBPrint", QStyle::SP_DialogSaveButton);
  SBGrups = SpeedButton(Panel2, "SBGrups", QStyle::SP_DirIcon);
  // The button stays hidden, although SetCommandState goes on switching it with the selection.
  SBPrint->setVisible(false);
  CBGrups1 = dialogs::Named(new QComboBox(Panel2), "CBGrups1");
  // A group can be typed as well as picked, which is why two signals of this selector are
  // connected below.
  CBGrups1->setEditable(true);
  CBGrups1->setMinimumContentsLength(16);
  auto* filter = new TEdFilter(Panel2);
  filter->setObjectName("EdFilter");
  filter->OnKeyPress = [this](char key) { EdFilterKeyPress(key); };
  EdFilter = filter;
  for (QWidget* widget : std::initializer_list<QWidget*>{SBNewConnect, SBUpDateBaza, SBView,
                                                         SBLoger, SBSetup, SBPrint, SBGrups,
                                                         CBGrups1, EdFilter})
    bar->addWidget(widget);
  bar->addStretch();
  layout->addWidget(Panel2);

  Splitter1 = dialogs::Named(new QSplitter(central), "Splitter1");
  Splitter1->setOrientation(Qt::Vertical);
  auto* tree = new TTreeView1(Splitter1);
  tree->setObjectName("TreeView1");
  tree->OnMouseDown = [this] { TreeView1MouseDown(); };
  // The member has the plain Qt type, as the derived class is known only inside this file. The
  // handler is therefore set through `tree`.
  TreeView1 = tree;
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Makes a right click send customContextMenuRequested, on which PopupMenu1 is opened below.
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  Memo1 = dialogs::Named(new QPlainTextEdit(Splitter1), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Splitter1->addWidget(TreeView1);
  Splitter1->addWidget(Memo1);
  // The stretch of 1 gives spare height to the tree and notes, not to the bar or the status line.
  layout->addWidget(Splitter1, 1);

  Panel1 = dialogs::Named(new QWidget(central), "Panel1");
  auto* statusLine = new QHBoxLayout(Panel1);
  statusLine->setContentsMargins(4, 2, 4, 2);
  LStatus = dialogs::Named(new QLabel(Panel1), "LStatus");
  LStatus->setText("OK");
  statusLine->addWidget(LStatus, 1);
  layout->addWidget(Panel1);
  setCentralWidget(central);

  PopupMenu1 = dialogs::Named(new QMenu(this), "PopupMenu1");
  NewConnect1 = MenuItem(PopupMenu1, "NewConnect1");
  UpDateBaza1 = MenuItem(PopupMenu1, "UpDateBaza1");
  View1 = MenuItem(PopupMenu1, "View1");
  Setup1 = MenuItem(PopupMenu1, "Setup1");
  connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The position arrives in the coordinates of the tree's viewport, so it is mapped through the
    // viewport and not through the tree itself. The mouse press has by then run
    // TreeView1MouseDown, so the menu shows the items that fit the pressed node.
    PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
  });

  connect(SBNewConnect, &QToolButton::clicked, this, [this] { SBNewConnectClick(); });
  connect(SBUpDateBaza, &QToolButton::clicked, this, [this] { SBUpDateBazaClick(); });
  connect(SBView, &QToolButton::clicked, this, [this] { SBViewClick(); });
  connect(SBLoger, &QToolButton::clicked, this, [this] { SBLogerClick(); });
  connect(SBSetup, &QToolButton::clicked, this, [this] { SBSetupClick(); });
  connect(SBPrint, &QToolButton::clicked, this, [this] { SBPrintClick(); });
  connect(SBGrups, &QToolButton::clicked, this, [this] { SBGrupsClick(); });
  connect(NewConnect1, &QAction::triggered, this, [this] { NewConnect1Click(); });
  connect(UpDateBaza1, &QAction::triggered, this, [this] { UpDateBaza1Click(); });
  connect(View1, &QAction::triggered, this, [this] { View1Click(); });
  connect(Setup1, &QAction::triggered, this, [this] { Setup1Click(); });
  // `activated` here and `textEdited` below are sent only for what the user does. Filling the
  // selector from code, as LoadGroupList does, therefore does not rebuild the tree.
  connect(CBGrups1, &QComboBox::activated, this, [this] { CBGrups1Change(); });
  connect(CBGrups1->lineEdit(), &QLineEdit::textEdited, this, [this] { CBGrups1Change(); });

  // The tray icon: absent until start-up shows it; then minimising leaves the task bar and a
  // double click restores the window.
  TrayIcon1 = new TTrayComp(this);
  TrayIcon1->setParent(this);  // deleted with the window
  TrayIcon1->setObjectName("TrayIcon1");
  TrayIcon1->SetHide(true);
  TrayIcon1->SetRestoreOn(arLeftDblClick);

  // F1 anywhere in the window opens the program's help at the window's keyword.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setObjectName("HelpShortcut");
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowWindowHelp(); });

  FormStatus1 = std::make_unique<TFormStatus>();
  FormStatus1->SetSP_Left(true);
  FormStatus1->SetSP_Top(true);
  FormStatus1->SetSP_Width(true);
  FormStatus1->SetSP_Height(true);
}

void TFR88VMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Start-up belongs to the first show alone; later shows, such as a return from the tray, skip
  // it. The flag is set before FormShow because that may open modal boxes, and a show event
  // handled meanwhile must not begin start-up again.
  if (!started_) {
    started_ = true;
    FormShow();
    dialogs::OpenAtSizeHint(this);
  }
}

void TFR88VMain::FormShow() {
  // The relay comes first because ScanDeviceFolders hands it to every device. The settings must
  // precede the ports and the scan, which need the slots and folder paths. The group list precedes
  // the tree, whose root takes its text from the selector.
  statusRelay_ = std::make_unique<TVqLabel>(this);
  StatusRelay = statusRelay_.get();
  // The sink is a plain pointer because it has to outlive the window; the release set up in the
  // destructor deletes it.
  statusSink_ = new StatusSink{std::make_shared<TFR88VMain*>(this)};
  StatusRelay->OnText = TVqLabel::TTextEvent::Of<&StatusSink::Text>(statusSink_);
  RestoreGeometry();
  SetCommandState(false, false, false);
  ReadOrCreateConfiguration();
  OpenPortSlots();
  ScanDeviceFolders();
  LoadGroupList();
  BuildDeviceTree();
  if (ShowInTray) ShowTrayIcon();
}

void TFR88VMain::ShowWindowHelp() {
  const std::string file = platform::JoinPath(ProgramFolder, kHelpFileName);
  std::error_code error;
  // A folder of that name, or a path that cannot be examined, is treated like a missing file.
  if (!std::filesystem::is_regular_file(file, error)) {
    // Said in the current language, as the window's other texts.
    platform::ShowMessage(LanguageText(kHelpMissingRow) + "\n" + file, LanguageText(kHelpRow),
                          platform::MsgButtons::OK, platform::MsgIcon::Warning);
    return;
  }
  platform::ShowHelp(file, kHelpKeyword);
}

void TFR88VMain::RestoreGeometry() { FormStatus1->SetSizePosition(); }

void TFR88VMain::ReadOrCreateConfiguration() {
  std::error_code error;
  // With an error code the test does not throw, and a failed look counts as no file.
  if (!std::filesystem::exists(ConfigPath, error)) {
    RunFirstRun();
    return;
  }
  ConfigFile = std::make_unique<platform::IniFile>(ConfigPath);
  // The call fills the globals by itself; the returned struct carries the rest, which is copied
  // into the window below.
  TR88VConfiguration config = ReadConfiguration(*ConfigFile, ProgramFolder);
  ShowDataArhive = config.ShowDataArhive;
  ShowInTray = config.ShowInTray;
  SearchTimeOut = config.SearchTimeOut;
  ModemTimeOut = config.ModemTimeOut;
  // Has to follow the reading, which sets Language.
  ApplyLanguage();
}

void TFR88VMain::RunFirstRun() {
  // Stays false when there is no setup dialog as well as when the dialog is cancelled, so both
  // cases get the same defaults.
  bool accepted = false;
  if (FR88VSetup) {
    FR88VSetup->ConfigPath = ConfigPath;
    FR88VSetup->ProgramFolder = ProgramFolder;
    accepted = FR88VSetup->exec() == QDialog::Accepted;
  }
  TR88VConfiguration config;
  if (accepted) {
    TFR88VSetup& setup = *FR88VSetup;
    PathLib = setup.Edit1->text().toStdString();
    PathBazaNet = setup.Edit2->text().toStdString();
    PathBazaLoger = setup.Edit3->text().toStdString();
    ChangingWay = setup.ChBChangingWay->isChecked();
    QListWidget* list = setup.VqCheckListDevicePresence1;
    for (int slot = 0; slot < kPortSlotCount; ++slot) {
      // A list shorter than the slot count leaves the remaining slots off and without a name. With
      // 4 items, slots 4 and up take this path.
      QListWidgetItem* item = slot < list->count() ? list->item(slot) : nullptr;
      ConnectCOM[slot] = item && item->checkState() == Qt::Checked;
      ConnectCOM_Name[slot] = item ? item->text().toStdString() : std::string();
    }
    // RadioButton6 gives 2, RadioButton5 gives 1, and with neither checked the range is 0.
    config.ShowDataArhive = setup.RadioButton6->isChecked()   ? 2
                            : setup.RadioButton5->isChecked() ? 1
                                                              : 0;
    config.ShowInTray = setup.CheckBox5->isChecked();
    bool ok = false;
    // `ok` is also false for text that is not a number or does not fit an int, so those give 2000
    // too. The one box sets both time-outs.
    int timeOut = setup.EditDigital1->text().toInt(&ok);
    // An empty box keeps the preset 2000 ms.
    config.SearchTimeOut = config.ModemTimeOut = ok ? timeOut : 2000;
  } else {
    config = CancelledFirstRun(ProgramFolder);
  }
  // Both branches have set the three paths by now, and the folders have to exist before FormShow
  // goes on to scan them.
  CreateBaseFolders();
  ShowDataArhive = config.ShowDataArhive;
  ShowInTray = config.ShowInTray;
  SearchTimeOut = config.SearchTimeOut;
  ModemTimeOut = config.ModemTimeOut;
  ApplyLanguage();
  ConfigFile = std::make_unique<platform::IniFile>(ConfigPath);
  const QDateTime now = QDateTime::currentDateTime();
  const TFormatSettings& formats = FormatSettings();
  // A failed write is reported and nothing more: the run continues with the settings already in
  // the globals and the window.
  if (!WriteConfiguration(*ConfigFile, config,
                          now.toString(QString::fromStdString(formats.ShortDateFormat)).toStdString(),
                          now.toString(QString::fromStdString(formats.LongTimeFormat)).toStdString()))
    platform::ShowMessage(LanguageText(kSettingsNotWrittenRow) + ConfigPath, "NetR88V");
}

void TFR88VMain::OpenPortSlots() {
  PortListNames.clear();
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    // A slot is opened only when it is switched on and its port name is known; others keep their
    // unopened component in the table. With slots 0 and 2 passing, PortListNames has two entries
    // while Ports[0] and Ports[2] are open.
    if (!ConnectCOM[slot] || !PortKnown(ConnectCOM_Name[slot])) continue;
    PortListNames.push_back(ConnectCOM_Name[slot]);
    OpenPortComponent(Ports[slot], ConnectCOM_Name[slot]);
  }
  // The new-connection and adapter dialogs take PortListNames (item 0 shown) and the Ports
  // table here.
  HandPortsToConnectDialogs(*this);
}

void TFR88VMain::ShowTrayIcon() {
  // The icon is set before the tray entry is made visible, so it does not appear without a
  // picture.
  TrayIcon1->SetDefaultIcon();  // the program's icon
  TrayIcon1->SetVisible(true);
}

void TFR88VMain::ApplyLanguage() {
  setWindowTitle("NetR88V");
  // The menu item and the tool button of a command take the same row, so they have to be changed
  // together.
  NewConnect1->setText(LangText(kNewConnectRow));
  SBNewConnect->setToolTip(LangText(kNewConnectRow));
  UpDateBaza1->setText(LangText(kUpDateBazaRow));
  SBUpDateBaza->setToolTip(LangText(kUpDateBazaRow));
  View1->setText(LangText(kViewBazaRow));
  SBView->setToolTip(LangText(kViewBazaRow));
  SBLoger->setToolTip(LangText(kLogerRow));
  // The dialogs are optional, so their captions are set only when they exist.
  if (FR88V_NewConnectLoger) FR88V_NewConnectLoger->setWindowTitle(LangText(kConnectLogerRow));
  Setup1->setText(LangText(kSetupRow));
  SBSetup->setToolTip(LangText(kSetupAndNotesRow));
  SBPrint->setToolTip(LangText(kPrintRow));
  if (FPrint) FPrint->setWindowTitle(LangText(kPrintRow));
}

void TFR88VMain::ShowStatus(int32_t, const char* text) {
  // Null is shown as an empty line. The QString holds its own copy, so `text` need not outlive
  // this call even when the update is posted.
  QString status = QString::fromUtf8(text ? text : "");
  // A QPointer turns null when the label is deleted, so a posted update that runs after that does
  // nothing.
  QPointer<QLabel> label = LStatus;
  auto show = [label, status] {
    if (label) label->setText(status);
  };
  // Texts coming through StatusSink are already on the window thread and are shown at once; a
  // direct call from another thread is posted, as widgets may be touched only on the window
  // thread.
  if (platform::OnWindowThread())
    show();
  else
    platform::PostToWindow(show);
}
