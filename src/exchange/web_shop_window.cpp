/*
 * Builds the window that edits and starts one web-shop export run and keeps that run's settings in
 * step with the controls. The run is held by reference: the Riempi methods copy its values into
 * the controls, the Leggi methods copy them back, and AggiornaWeb recalculates what is visible or
 * enabled. The web-shop controls write back on every change, guarded by a flag while they are
 * being filled, whereas the shared engine values are collected with LeggiInMotore before a save
 * and on closing. MostraFinestraWebShop drives the whole sequence: fill, show modally, read back,
 * report whether rows were written.
 */
#include "exchange/web_shop_window.h"

#include "exchange/web_shop_run.h"
#include "foundation/files/paths.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>

namespace qo {

using platform::CreaControllo;

namespace {

// Puts a column of controls beside some controls of a page laid out by LayoutPaginaScorrevole
// (or by a plain box layout): those controls leave their places for one row holding them and
// the column; when they are not found the column goes to the end of the page.
void WsAccostaAPagina(QWidget* pagina, std::initializer_list<QWidget*> accanto, QLayout* colonna) {
  // When the page scrolls, its controls sit in the widget inside the scroll area, so that widget's
  // layout is the one to change.
  QWidget* contenuto = pagina;
  if (auto* area = pagina->findChild<QScrollArea*>(); area && area->widget())
    contenuto = area->widget();
  auto* box = qobject_cast<QBoxLayout*>(contenuto->layout());
  if (box == nullptr) return;
  int posizione = -1;
  for (QWidget* w : accanto) {
    const int i = box->indexOf(w);
    if (i < 0) {
      // One control missing from this layout is enough to give up the row: the reset to -1 sends
      // the column to the fallback below instead of moving only some of the controls.
      posizione = -1;
      break;
    }
    // Keeps the lowest index. Controls at indexes 5 and 3 give 3, so the new row appears where the
    // first of them stood.
    if (posizione < 0 || i < posizione) posizione = i;
  }
  if (posizione < 0) {
    // Goes in before the last item of the box; the max keeps the index at 0 when the box is empty.
    box->insertLayout(std::max(0, box->count() - 1), colonna);
    return;
  }
  auto* sinistra = new QVBoxLayout;
  for (QWidget* w : accanto) {
    // Each control must leave the box before it joins the left column, since a widget belongs to
    // one layout place at a time. All of them stand at or after posizione, so removing them does
    // not shift that index.
    box->removeWidget(w);
    sinistra->addWidget(w);
  }
  auto* riga = new QHBoxLayout;
  riga->addLayout(sinistra);
  riga->addLayout(colonna);
  box->insertLayout(posizione, riga);
}

}  // namespace

// The run is kept by reference, so it must outlive the window. The base window receives the
// engine, the key and the path of the "Ultima" parameters for this channel and registry.
TFormE_CmExp::TFormE_CmExp(EsportazioneWebShop& esportazione, QWidget* genitore)
    : FinestraCampi(genitore, "TFormE_CmExp", esportazione.caption, esportazione.motore,
                    esportazione.chiave,
                    PercorsoParametriWebShop(QStringLiteral("Ultima"), esportazione.canale,
                                             esportazione.registro)),
      e_(esportazione) {
  CreaPagineTabelle();

  // --- Top panel: the Default file and the copy shared between workstations.
  Button_Default = CreaControllo<QPushButton>(
      Panel1, "Button_Default",
      e_.canale == 1 ? QStringLiteral("in Default 2") : QStringLiteral("in Default"));
  Button_LeggiDef =
      CreaControllo<QPushButton>(Panel1, "Button_LeggiDef", QStringLiteral("Leggi Default"));
  Button_copy = CreaControllo<QPushButton>(Panel1, "Button_copy", QStringLiteral("Copia"));
  Button_copy->setToolTip(
      QStringLiteral("Copia tutti i parametri relativi all'esportazione su un "
                     "file condiviso con le altre postazioni del programma"));
  Button_Incl = CreaControllo<QPushButton>(Panel1, "Button_Incl", QStringLiteral("Incolla"));
  Button_Incl->setToolTip(
      QStringLiteral("Incolla i parametri relativi all'esportazione da un "
                     "file condiviso nella cartella Server "));
  // Beside the shared buttons, before the name of the file in use.
  if (auto* box = qobject_cast<QBoxLayout*>(Panel1->layout()); box && box->count() > 0)
    if (auto* riga = qobject_cast<QBoxLayout*>(box->itemAt(0)->layout())) {
      // Label_nf missing from the row gives -1, which the max turns into the start of the row.
      // Every button is inserted at this same index and pushes the earlier ones right, so the list
      // is written backwards: on screen the order is Default, Leggi Default, Copia, Incolla.
      const int posizione = std::max(0, riga->indexOf(Label_nf));
      for (QPushButton* b : {Button_Incl, Button_copy, Button_LeggiDef, Button_Default})
        riga->insertWidget(posizione, b);
    }

  // --- "Parametri": which elements, the watched field, the last delimiter, the photos.
  RadioGroup_Exp = new platform::GruppoRadio(
      TabSheet_Par, "RadioGroup_Exp", QStringLiteral("Esportare"),
      {QStringLiteral("tutti "), QStringLiteral("solo quelli Contrassegnati"),
       QStringLiteral("solo quelli Ricercati")},
      3);
  CheckBox_CpMod = CreaControllo<QCheckBox>(TabSheet_Par, "CheckBox_CpMod",
                                            QStringLiteral("Esportare solo quelli modificati"));
  ComboBox_CpMod = CreaControllo<QComboBox>(TabSheet_Par, "ComboBox_CpMod");
  ComboBox_CpMod->setToolTip(QStringLiteral("Campo da controllare \"se modificato\" ..."));
  // The placeholder takes index 0, so that index n of the list is field n of the registry, whose
  // fields are counted from 1. campoModificati stores this index directly; another item added
  // before the fields would shift every saved choice.
  ComboBox_CpMod->addItem(QStringLiteral("< Scegliere >"));
  if (e_.archivio != nullptr)
    for (int n = 1; n <= e_.archivio->Arita; ++n)
      ComboBox_CpMod->addItem(e_.archivio->DatiCampi[n].NomeCampo.trimmed());
  CheckBox_UltmDel = CreaControllo<QCheckBox>(
      TabSheet_Par, "CheckBox_UltmDel", QStringLiteral("Delimitatore anche sull'ultimo campo"));
  CheckBox_Foto = CreaControllo<QCheckBox>(TabSheet_Par, "CheckBox_Foto",
                                           QStringLiteral("Esportare anche le Foto"));
  CheckBox_Foto2 = CreaControllo<QCheckBox>(TabSheet_Par, "CheckBox_Foto2",
                                            QStringLiteral("Esportare le Foto 2"));
  // Beside the numeric and category choices, so the page keeps the height of a small screen.
  WsAccostaAPagina(
      TabSheet_Par, {RadioGroup5_Nm, RadioGroup_Cat},
      platform::LayoutColonna(
          {RadioGroup_Exp,
           platform::LayoutRiga({CheckBox_CpMod, ComboBox_CpMod, platform::Elastico{}}),
           CheckBox_UltmDel,
           platform::LayoutRiga({CheckBox_Foto, CheckBox_Foto2, platform::Elastico{}}),
           platform::Elastico{}}));

  // The parameters scroll inside their page on a small screen (1024x700 less the panel and
  // the tabs) rather than making the window taller than the screen.
  if (auto* area = TabSheet_Par->findChild<QScrollArea*>(); area && area->widget())
    area->setMinimumHeight(std::min(area->widget()->minimumSizeHint().height(), 460));

  // --- The registry's page: the data types from the fields.
  if (auto it = griglie.find(TabellaCampiArchivio); it != griglie.end()) {
    // The button exists only when the registry's grid was created; otherwise Button_TpCmp stays
    // null, so other code must test it before use.
    QWidget* pagina = it->second->parentWidget();
    Button_TpCmp = CreaControllo<QPushButton>(
        pagina, "Button_TpCmp", QStringLiteral("Inizializza il \"Tipo Dato\" di ogni campo"));
    // Index 0 puts the button's row above the grid.
    if (auto* box = qobject_cast<QBoxLayout*>(pagina->layout()))
      box->insertLayout(0, platform::LayoutRiga({Button_TpCmp, platform::Elastico{}}));
    connect(Button_TpCmp, &QPushButton::clicked, this, &TFormE_CmExp::Button_TpCmpClick);
  }

  // --- "FTP".
  TabSheet_Ftp = CreaControllo<QWidget>(PageControl1, "TabSheet_Ftp");
  CheckBox_FtpFile = CreaControllo<QCheckBox>(
      TabSheet_Ftp, "CheckBox_FtpFile",
      QStringLiteral("Caricare sul sito web tramite FTP il file esportato"));
  Ed_Host = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_Host");
  Ed_Username = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_Username");
  Ed_Password = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_Password");
  // Only the display is masked: text() still returns the characters typed, and LeggiWeb stores
  // them as they are.
  Ed_Password->setEchoMode(QLineEdit::Password);
  Ed_Port = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_Port");
  Ed_nfRemote = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_nfRemote");
  CheckBox_FtpFoto = CreaControllo<QCheckBox>(TabSheet_Ftp, "CheckBox_FtpFoto",
                                              QStringLiteral("Caricare anche le Foto"));
  Label_CartFoto =
      CreaControllo<QLabel>(TabSheet_Ftp, "Label_CartFoto",
                            QStringLiteral("Cartella sul server web dove caricare le foto"));
  Ed_CartFoto = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_CartFoto");
  CheckBox_WebCom =
      CreaControllo<QCheckBox>(TabSheet_Ftp, "CheckBox_WebCom",
                               QStringLiteral("A seguire lanciare un comando sul sito web"));
  Ed_WebCom = CreaControllo<QLineEdit>(TabSheet_Ftp, "Ed_WebCom");
  // Creates a label as a child of the FTP page, so each caption can be made directly in the layout
  // list below.
  auto etichetta = [this](const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(TabSheet_Ftp, nome, testo);
  };
  platform::LayoutFinestra(
      TabSheet_Ftp, {CheckBox_FtpFile,
                     platform::LayoutModulo(
                         {{etichetta("Label_Host", QStringLiteral("Host")), Ed_Host},
                          {etichetta("Label_Username", QStringLiteral("Username")), Ed_Username},
                          {etichetta("Label_Password", QStringLiteral("Password")), Ed_Password},
                          {etichetta("Label_Port", QStringLiteral("Port")), Ed_Port},
                          {etichetta("Label_nfRemote", QStringLiteral("Nome file sul server web")),
                           Ed_nfRemote}}),
                     CheckBox_FtpFoto, Label_CartFoto, Ed_CartFoto, CheckBox_WebCom,
                     etichetta("Label_WebCom", QStringLiteral("Comando da lanciare sul sito web ")),
                     Ed_WebCom, platform::Elastico{}});
  PageControl1->addTab(TabSheet_Ftp, QStringLiteral("FTP"));

  // --- "Help": the window's help page 1, empty when missing.
  RichEdit_Help = CreaControllo<QTextEdit>(PageControl1, "RichEdit_Help");
  RichEdit_Help->setReadOnly(true);
  // A failed load could leave something in the document, so it is cleared and the page stays
  // empty.
  if (!platform::CaricaFileRtf(PercorsoHelpRtf(QStringLiteral("FormE_CmExp"), 1),
                               *RichEdit_Help->document()))
    RichEdit_Help->clear();
  PageControl1->addTab(RichEdit_Help, QStringLiteral("Help"));

  // --- Handlers. The web-shop values follow every change, so that the shared buttons that
  // save the parameters find them current.
  connect(Button_Default, &QPushButton::clicked, this, &TFormE_CmExp::Button_DefaultClick);
  connect(Button_LeggiDef, &QPushButton::clicked, this, &TFormE_CmExp::Button_LeggiDefClick);
  connect(Button_copy, &QPushButton::clicked, this, &TFormE_CmExp::Button_copyClick);
  connect(Button_Incl, &QPushButton::clicked, this, &TFormE_CmExp::Button_InclClick);
  // After the shared "Leggi" has read a file, its web-shop values are shown too.
  connect(Button_Leggi, &QPushButton::clicked, this, &TFormE_CmExp::RiempiWeb);
  // The toggled signal also fires when code calls setChecked, not just on a click, which is why
  // RiempiWeb has to raise its flag. AggiornaWeb follows LeggiWeb because several of these boxes
  // decide what else is shown.
  for (QCheckBox* c :
       {CheckBox_CpMod, CheckBox_UltmDel, CheckBox_Foto, CheckBox_Foto2, CheckBox_FtpFile,
        CheckBox_FtpFoto, CheckBox_WebCom, CheckBox_SpCli, CheckBox_ImpSpec})
    connect(c, &QCheckBox::toggled, this, [this] {
      LeggiWeb();
      AggiornaWeb();
    });
  // Edit1 is not one of the values LeggiWeb reads; it is in the list because AggiornaWeb enables
  // the export button according to its text.
  for (QLineEdit* l :
       {Ed_Host, Ed_Username, Ed_Password, Ed_Port, Ed_nfRemote, Ed_CartFoto, Ed_WebCom, Edit1})
    connect(l, &QLineEdit::textChanged, this, [this] {
      LeggiWeb();
      AggiornaWeb();
    });
  // These two only store their value: no other control's visibility depends on them, so
  // AggiornaWeb is not needed.
  connect(RadioGroup_Exp, &platform::GruppoRadio::Cliccato, this, &TFormE_CmExp::LeggiWeb);
  connect(ComboBox_CpMod, &QComboBox::currentIndexChanged, this, &TFormE_CmExp::LeggiWeb);
}

// Used on opening and after loading the Default or the shared file, when both the engine's
// controls and the web-shop ones are out of date.
void TFormE_CmExp::RiempiTutto() {
  RiempiDaMotore();
  RiempiWeb();
}

void TFormE_CmExp::RiempiWeb() {
  const ImpostazioniWebShop& w = e_.web;
  // The controls signal while they are being set. Without the flag, the first change would make
  // LeggiWeb copy all the controls, most still holding old contents, over the values of the run
  // that have not been shown yet.
  riempimentoWeb_ = true;
  RadioGroup_Exp->ImpostaItemIndex(w.esportare);
  // A saved index that this registry's list does not have falls back to the placeholder: 12 with a
  // list of 10 entries selects 0.
  ComboBox_CpMod->setCurrentIndex(
      w.campoModificati >= 0 && w.campoModificati < ComboBox_CpMod->count() ? w.campoModificati
                                                                            : 0);
  CheckBox_CpMod->setChecked(w.soloModificati);
  // This option belongs to the engine's settings, not to the web-shop ones, although it is shown
  // and read back together with them.
  CheckBox_UltmDel->setChecked(e_.motore.imp.delimitatoreUltimo);
  CheckBox_Foto->setChecked(w.foto);
  CheckBox_Foto2->setChecked(w.foto2);
  CheckBox_SpCli->setChecked(w.specCli);
  CheckBox_ImpSpec->setChecked(w.importaSpec);
  CheckBox_FtpFile->setChecked(w.ftpFile);
  Ed_Host->setText(w.host);
  Ed_Username->setText(w.utente);
  Ed_Password->setText(w.password);
  Ed_Port->setText(w.porta);
  Ed_nfRemote->setText(w.nomeRemoto);
  CheckBox_FtpFoto->setChecked(w.ftpFoto);
  Ed_CartFoto->setText(w.cartellaFoto);
  CheckBox_WebCom->setChecked(w.comandoWeb);
  Ed_WebCom->setText(w.comando);
  riempimentoWeb_ = false;
  // Called explicitly because a control set to the value it already has sends no signal, so the
  // handlers alone might not refresh the visibility.
  AggiornaWeb();
}

void TFormE_CmExp::LeggiWeb() {
  // The controls are only partly filled at this point, so nothing may be copied from them.
  if (riempimentoWeb_) return;
  ImpostazioniWebShop& w = e_.web;
  // No selection is reported as -1 and is stored as 0, the first choice; the same holds for the
  // list below, where 0 is the placeholder.
  w.esportare = std::max(0, RadioGroup_Exp->ItemIndex());
  w.campoModificati = std::max(0, ComboBox_CpMod->currentIndex());
  w.soloModificati = CheckBox_CpMod->isChecked();
  e_.motore.imp.delimitatoreUltimo = CheckBox_UltmDel->isChecked();
  w.foto = CheckBox_Foto->isChecked();
  w.foto2 = CheckBox_Foto2->isChecked();
  w.specCli = CheckBox_SpCli->isChecked();
  // specCos has no control of its own here and follows the specCli box.
  w.specCos = w.specCli;
  w.importaSpec = CheckBox_ImpSpec->isChecked();
  w.ftpFile = CheckBox_FtpFile->isChecked();
  w.host = Ed_Host->text();
  w.utente = Ed_Username->text();
  w.password = Ed_Password->text();
  w.porta = Ed_Port->text();
  w.nomeRemoto = Ed_nfRemote->text();
  w.ftpFoto = CheckBox_FtpFoto->isChecked();
  w.cartellaFoto = Ed_CartFoto->text();
  w.comandoWeb = CheckBox_WebCom->isChecked();
  w.comando = Ed_WebCom->text();
}

void TFormE_CmExp::AggiornaWeb() {
  // The photo controls need a registry that is present and has photo handling turned on; with a
  // null archive they are all hidden.
  const bool foto = e_.archivio != nullptr && e_.archivio->DAT.GestFotoOk;
  CheckBox_Foto->setVisible(foto);
  // Hiding a box does not clear its check mark, so LeggiWeb goes on storing the state it had when
  // it was last visible.
  CheckBox_Foto2->setVisible(foto && CheckBox_Foto->isChecked());
  CheckBox_FtpFoto->setVisible(foto);
  const bool cartellaFoto = foto && CheckBox_FtpFoto->isChecked();
  Label_CartFoto->setVisible(cartellaFoto);
  Ed_CartFoto->setVisible(cartellaFoto);
  Ed_WebCom->setEnabled(CheckBox_WebCom->isChecked());
  BitBtn2->setText(CheckBox_FtpFile->isChecked() ? QStringLiteral("Esporta FTP")
                                                 : QStringLiteral("Esporta"));
  // Exporting needs a text in Edit1; one made only of blanks counts as empty.
  BitBtn2->setEnabled(!Edit1->text().trimmed().isEmpty());
  // The file is looked for at every refresh, so "Incolla" appears as soon as "Copia" has written
  // it.
  Button_Incl->setVisible(platform::EsisteFile(PercorsoParametriCondivisiWebShop(e_.registro)));
}

void TFormE_CmExp::Esporta() {
  if (!ControllaAccesso(26, false, true)) return;
  // Picks up the current web-shop controls before the run, which works on e_ and not on the
  // window.
  LeggiWeb();
  if (ScriviFileEsportazioneWebShop(e_)) righeScritte = true;
}

void TFormE_CmExp::Button_DefaultClick() {
  // Both halves are brought up to date first, the engine's values and then the web shop's, so that
  // what is saved is what the window shows.
  LeggiInMotore();
  LeggiWeb();
  e_.motore.SalvaParametriEsportazione(
      PercorsoParametriWebShop(QStringLiteral("Default"), e_.canale, e_.registro));
}

void TFormE_CmExp::Button_LeggiDefClick() {
  const QString percorso =
      PercorsoParametriWebShop(QStringLiteral("Default"), e_.canale, e_.registro);
  // A file that cannot be loaded ends here, before the name of the file in use and the controls
  // are touched.
  if (!e_.motore.CaricaParametriEsportazione(percorso)) return;
  ImpostaFileInUso(percorso);
  RiempiTutto();
}

void TFormE_CmExp::Button_copyClick() {
  LeggiInMotore();
  LeggiWeb();
  // This path depends on the registry alone, while the Default path also takes the channel:
  // parameters copied from one channel can therefore be pasted into the other.
  e_.motore.SalvaParametriEsportazione(PercorsoParametriCondivisiWebShop(e_.registro));
  // Shows the "Incolla" button if the shared file did not exist before.
  AggiornaWeb();
}

void TFormE_CmExp::Button_InclClick() {
  // The name of the file in use is left alone, unlike in Button_LeggiDefClick: pasted values do
  // not make the shared file the current one.
  if (e_.motore.CaricaParametriEsportazione(PercorsoParametriCondivisiWebShop(e_.registro)))
    RiempiTutto();
}

void TFormE_CmExp::Button_TpCmpClick() {
  if (e_.archivio == nullptr) return;
  // Collects the edits still in the grids before the table is changed; the refill at the end would
  // otherwise replace them with the engine's older cells.
  LeggiInMotore();
  TabellaCampi* t = e_.motore.Tabella(TabellaCampiArchivio);
  if (t == nullptr) return;
  // Row n describes field n, so the loop starts at 1 and stops at the shorter of the table and the
  // registry's fields.
  for (int n = 1; n < t->Righe() && n <= e_.archivio->Arita; ++n) {
    const int tipo = e_.archivio->DatiCampi[n].NUMOK;
    // A field with NUMOK 1 becomes "N", one with 2 becomes "D", and every other value, 0 included,
    // becomes "A".
    t->ImpostaCella(CampiColTipo, n,
                    tipo == 1   ? QStringLiteral("N")
                    : tipo == 2 ? QStringLiteral("D")
                                : QStringLiteral("A"));
  }
  RiempiGriglia(TabellaCampiArchivio);
  MostraTesto(QStringLiteral("\"Tipo Dato\" aggiornato su ogni campo"));
}

bool MostraFinestraWebShop(EsportazioneWebShop& e) {
  TFormE_CmExp finestra(e);
  finestra.ImpostaFileInUso(e.fileParametri);
  finestra.RiempiTutto();
  finestra.PageControl1->setCurrentIndex(0);
  platform::MostraModale(finestra);
  // Read back after closing, whether or not an export took place, so the caller finds the last
  // edits in e.
  finestra.LeggiInMotore();
  finestra.LeggiWeb();
  return finestra.righeScritte;
}

}  // namespace qo
