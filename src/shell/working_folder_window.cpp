#include "shell/working_folder_window.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "registry/services/shell_services.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qo {

namespace {

const QString CaptionDirLav = QStringLiteral("Cartella di Lavoro");
const QString TestoCartellaCorrente = QStringLiteral("Cartella corrente: ");
const QString TitoloSceltaCartella = QStringLiteral("Cartella contenente i Dati");

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo,
                      const QString& suggerimento = QString()) {
  auto* p = new QPushButton(testo, genitore);
  p->setObjectName(QLatin1String(nome));
  p->setAutoDefault(false);
  if (!suggerimento.isEmpty()) p->setToolTip(suggerimento);
  return p;
}

// Double clicks on Label1 reach Label1DblClick.
class FiltroDoppioClic : public QObject {
 public:
  FiltroDoppioClic(TFormDirLav* finestra) : QObject(finestra), finestra_(finestra) {}
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) finestra_->Label1DblClick();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  TFormDirLav* finestra_;
};

}  // namespace

TFormDirLav::TFormDirLav(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormDirLav"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(CaptionDirLav);

  Label1 = new QLabel(TestoCartellaCorrente, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label1->installEventFilter(new FiltroDoppioClic(this));
  Label2 = new QLabel(
      QStringLiteral("Cartella di lavoro del programma (spazio per la cartella corrente)"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setVisible(false);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(420);
  CheckBox1 = new QCheckBox(QStringLiteral("Modifica"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setToolTip(
      QStringLiteral("Consente di modificare la cartella di lavoro del programma"));
  Button_Def = Pulsante(this, "Button_Def", QStringLiteral("Default"),
                        QStringLiteral("Riporta il percorso di Default"));
  Button_Sel = Pulsante(this, "Button_Sel", QStringLiteral("Seleziona"));
  Button1_si = Pulsante(this, "Button1_si", QStringLiteral("OK"));
  Button4_annulla = Pulsante(this, "Button4_annulla", QStringLiteral("&Annulla"));
  Button_Es = Pulsante(this, "Button_Es", QStringLiteral("Avvia Teleassistenza"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  auto* riga = new QHBoxLayout;
  riga->addWidget(Edit1, 1);
  riga->addWidget(Button_Def);
  riga->addWidget(Button_Sel);
  layout->addLayout(riga);
  layout->addWidget(CheckBox1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Button_Es);
  pulsanti->addStretch();
  pulsanti->addWidget(Button1_si);
  pulsanti->addWidget(Button4_annulla);
  layout->addLayout(pulsanti);

  connect(CheckBox1, &QCheckBox::clicked, this, &TFormDirLav::CheckBox1Click);
  connect(Button_Def, &QPushButton::clicked, this, &TFormDirLav::Button_DefClick);
  connect(Button_Sel, &QPushButton::clicked, this, &TFormDirLav::Button_SelClick);
  connect(Button1_si, &QPushButton::clicked, this, &TFormDirLav::Button1_siClick);
  connect(Button4_annulla, &QPushButton::clicked, this, &TFormDirLav::Button4_annullaClick);
  connect(Button_Es, &QPushButton::clicked, this, &TFormDirLav::Button_EsClick);
  ScalaFinestraZoom(*this);
}

void TFormDirLav::AggiornaPulsantiDirLav() {
  const bool modifica = CheckBox1->isChecked();
  Button_Def->setVisible(modifica);
  Button_Sel->setVisible(modifica);
  Button1_si->setVisible(modifica);
}

void TFormDirLav::CheckBox1Click() {
  ++clicModifica;
  if (clicModifica == 1)
    Avvisa(
        QStringLiteral("La modifica della cartella di lavoro può comportare la perdita di dati "
                       "se non viene fatta correttamente"));
  AggiornaPulsantiDirLav();
}

void TFormDirLav::Button_DefClick() {
  Edit1->setText(QStringLiteral(".Archivi"));
}

void TFormDirLav::Button_SelClick() {
  Edit1->setText(ScegliCartellaDirLav(Edit1->text(), TitoloSceltaCartella));
}

void TFormDirLav::Button1_siClick() {
  confermato = true;
  accept();
}

void TFormDirLav::Button4_annullaClick() {
  reject();
}

void TFormDirLav::Button_EsClick() {
  AvviaTeleassistenza();
}

void TFormDirLav::Label1DblClick() {}

void TFormDirLav::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous() && !mostrata_) {
    mostrata_ = true;
    FormShow();
  }
}

void TFormDirLav::FormShow() {
  ApplicaColoriFinestra(*this, nullptr);
  if (TraduzioneAttiva()) {
    setWindowTitle(TraduciTesto(windowTitle()));
    CheckBox1->setText(TraduciTesto(CheckBox1->text()));
  }
}

QString ScegliCartellaDirLav(const QString& testo, const QString& titolo) {
  const QString scelta = platform::Porta().ScegliCartella(titolo, CartellaArchivi());
  if (scelta.isEmpty()) return testo;
  QString cartella = QDir::cleanPath(scelta);
  if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
  return cartella;
}

void ApplicaCartellaLavoro(const QString& cartella) {
  ImpostaCartelleDefault(RendiCartellaRelativa(PulisciTesto(cartella)));
  SaveDatiSistema();
}

bool SceltaCartellaLavoro(const QString& cartella) {
  TFormDirLav finestra;
  finestra.confermato = false;
  finestra.clicModifica = 0;
  finestra.Label1->setText(TestoCartellaCorrente + DirDati);
  finestra.Edit1->setText(cartella);
  finestra.AggiornaPulsantiDirLav();
  QString caption;
  PrefissoCaption(CaptionDirLav, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  if (finestra.confermato) ApplicaCartellaLavoro(finestra.Edit1->text());
  return finestra.confermato;
}

}  // namespace qo
