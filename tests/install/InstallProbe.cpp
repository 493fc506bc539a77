// A test agent that the check of the installed program loads into that program through Qt's
// generic plugins (QT_QPA_GENERIC_PLUGINS=kvinstallprobe, QT_PLUGIN_PATH naming the folder above
// "generic/"). It is no part of the program: it plays the user of a first start. It answers the
// folder question with $KV_PROBE_FOLDER, accepts file dialogs as they come, answers message boxes
// "Nee" where they offer it and else "OK", closes any other modal window, and notes each in the
// log $KV_PROBE_LOG. Once the main window shows a worksheet with buttons and nothing modal is
// open, it notes the window's title and the number of buttons, saves a picture of the window as
// $KV_PROBE_SHOT, asks the main window's help, and closes the main window, which ends the
// program. After $KV_PROBE_TIMEOUT_MS (60 s) without a worksheet it notes "timeout" and ends the
// program with exit code 3.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qgenericplugin.h>
#include <functional>

namespace {

class InstallProbe : public QObject {
  Q_OBJECT

public:
  InstallProbe() {
    log_.setFileName(qEnvironmentVariable("KV_PROBE_LOG"));
    if (!log_.fileName().isEmpty()) log_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    bool ok = false;
    const int timeout = qEnvironmentVariableIntValue("KV_PROBE_TIMEOUT_MS", &ok);
    timeoutMs_ = ok && timeout > 0 ? timeout : 60000;
    clock_.start();
    connect(&tick_, &QTimer::timeout, this, &InstallProbe::Tick);
    tick_.start(50);
    Note("probe: loaded");
  }

private:
  enum class Step { WaitForWorksheet, HelpAsked, Closing };

  void Note(const QString& line) {
    if (!log_.isOpen()) return;
    log_.write(line.toUtf8() + '\n');
    log_.flush();
  }

  // Every action that may open a modal window runs from a timer of its own: the ticks go on
  // while that window's event loop runs.
  void Later(std::function<void()> action) { QTimer::singleShot(0, this, std::move(action)); }

  static QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("KasvoloMainForm")) return w;
    return nullptr;
  }

  static int VisibleWorksheetButtons(const QWidget* main) {
    int n = 0;
    for (const QWidget* w : main->findChildren<QWidget*>())
      if (w->inherits("kv::TKasvoloButton") && w->isVisible()) ++n;
    return n;
  }

  void Tick() {
    if (clock_.elapsed() > timeoutMs_) {
      Note("timeout");
      tick_.stop();
      QCoreApplication::exit(3);
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // The progress window of a long operation closes by itself.
    if (modal && modal->isVisible() && modal->objectName() != QLatin1String("TLoadProgressForm")) {
      if (modal != answered_) {
        answered_ = modal;
        QPointer<QWidget> w = modal;
        Later([this, w]() {
          if (w) Answer(w);
        });
      }
      return;
    }
    QWidget* main = MainWindow();
    switch (step_) {
      case Step::WaitForWorksheet: {
        if (!main || !main->isVisible()) return;
        const int buttons = VisibleWorksheetButtons(main);
        // The same count twice in a row: the worksheet is built, not being built.
        if (buttons == 0 || buttons != lastCount_) {
          lastCount_ = buttons;
          return;
        }
        Note("title: " + main->windowTitle());
        Note("buttons: " + QString::number(buttons));
        const QString shot = qEnvironmentVariable("KV_PROBE_SHOT");
        if (!shot.isEmpty()) Note(main->grab().save(shot) ? "shot: " + shot : "shot: not saved");
        step_ = Step::HelpAsked;
        since_ = clock_.elapsed();
        QPointer<QWidget> m = main;
        Later([this, m]() {
          QAction* help = m ? m->findChild<QAction*>("StartHelp") : nullptr;
          Note(help ? "help: asked" : "help: no action");
          if (help) help->trigger();
        });
        return;
      }
      case Step::HelpAsked:
        // Time for the help's opener to be started.
        if (clock_.elapsed() - since_ < 500) return;
        step_ = Step::Closing;
        Note("closing");
        Later([]() {
          if (QWidget* m = MainWindow()) m->close();
        });
        return;
      case Step::Closing: return;
    }
  }

  void Answer(QWidget* w) {
    if (auto* files = qobject_cast<QFileDialog*>(w)) {
      if (files->fileMode() == QFileDialog::Directory) {
        const QString folder = qEnvironmentVariable("KV_PROBE_FOLDER");
        files->setDirectory(folder);
        // An empty name field chooses the folder the dialog shows.
        if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) name->clear();
        Note("folder: " + folder);
      } else {
        Note("file: " + files->selectedFiles().value(0));
      }
      static_cast<QDialog*>(files)->accept();
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      Note("box: " + box->text().simplified());
      QAbstractButton* button = box->findChild<QAbstractButton*>("Nee");
      if (!button) button = box->findChild<QAbstractButton*>("OK");
      if (!button) button = box->defaultButton();
      if (!button && !box->buttons().isEmpty()) button = box->buttons().constFirst();
      if (button) {
        Note("answer: " + button->text());
        button->click();
      } else {
        box->close();
      }
      return;
    }
    Note(QStringLiteral("window: %1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->windowTitle()));
    w->close();
  }

  QFile log_;
  QTimer tick_;
  QElapsedTimer clock_;
  qint64 timeoutMs_ = 60000;
  qint64 since_ = 0;
  Step step_ = Step::WaitForWorksheet;
  int lastCount_ = 0;
  QPointer<QWidget> answered_;
};

class InstallProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "InstallProbe.json")

public:
  QObject* create(const QString& key, const QString&) override {
    return key.compare(QLatin1String("kvinstallprobe"), Qt::CaseInsensitive) == 0 ? new InstallProbe : nullptr;
  }
};

}  // namespace

#include "InstallProbe.moc"
