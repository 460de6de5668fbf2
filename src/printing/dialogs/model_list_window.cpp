/*
 * Shows the models of the selected family, narrowed by checked tags, and draws the document
 * through the selected one. RiempiElenchi rebuilds nomi_, mostrati_ and ListBox1 together, so a
 * list row is also the index of the full name. SelezionaNome and row changes lead to
 * AnteprimaSelezionato, which records the name in NomeModelloScelto and stores the picture that
 * MostraImmagine displays. While riempimento_ is set, the list signals are ignored.
 * AnteprimaGrande switches between the list layout and the enlarged preview with its arrows.
 */
#include "printing/dialogs/model_list_window.h"
#include "foundation/files/paths.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout_services.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

QString PercorsoModelloArchivi(const QString& nome) {
  return platform::TrovaPercorso(PercorsoArchivi(nome + u'.' + EstensionePdp));
}

}  // namespace

TFormLeggiPdp::TFormLeggiPdp(QWidget* genitore)
    : FinestraModale(genitore, "FormLeggiPdp", QStringLiteral(" Elenco Modelli documento")) {
  Panel_Elenco = CreaControllo<QWidget>(this, "Panel_Elenco");
  RadioGroup1 =
      new platform::GruppoRadio(Panel_Elenco, "RadioGroup1", QStringLiteral(" Tipo "), {}, 2);
  ListBox1 = CreaControllo<QListWidget>(Panel_Elenco, "ListBox1");
  GroupBox_Tag = CreaControllo<QGroupBox>(Panel_Elenco, "GroupBox_Tag");
  CheckListBox1 = CreaControllo<QListWidget>(GroupBox_Tag, "CheckListBox1");
  CheckBox_Non = CreaControllo<QCheckBox>(GroupBox_Tag, "CheckBox_Non", QStringLiteral("Non ..."));
  platform::LayoutFinestra(GroupBox_Tag, {CheckListBox1, CheckBox_Non});
  platform::LayoutFinestra(Panel_Elenco, {RadioGroup1, ListBox1, GroupBox_Tag});
  Panel_Elenco->setMinimumWidth(260);
  Panel_Elenco->setMaximumWidth(340);

  GroupBox_Anteprima =
      CreaControllo<QGroupBox>(this, "GroupBox_Anteprima", QStringLiteral(" Anteprima: "));
  Image1 = CreaControllo<QLabel>(GroupBox_Anteprima, "Image1");
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setMinimumSize(300, 400);
  // QLabel has no double-click signal, so eventFilter catches the event to open the editor.
  Image1->installEventFilter(this);
  Panel_Nav = CreaControllo<QWidget>(GroupBox_Anteprima, "Panel_Nav");
  Button_Prec = CreaControllo<QPushButton>(Panel_Nav, "Button_Prec", QStringLiteral("<"));
  Button_Prec->setToolTip(QStringLiteral("Visualizza l'anteprima del documento precedente"));
  Button_Seleziona =
      CreaControllo<QPushButton>(Panel_Nav, "Button_Seleziona", QStringLiteral("Seleziona"));
  Button_Seleziona->setToolTip(QStringLiteral("Seleziona il documento visualizzato"));
  Button_Riduci =
      CreaControllo<QPushButton>(Panel_Nav, "Button_Riduci", QStringLiteral("Riduci Anteprima"));
  Button_Succ = CreaControllo<QPushButton>(Panel_Nav, "Button_Succ", QStringLiteral(">"));
  Button_Succ->setToolTip(QStringLiteral("Visualizza l'anteprima del documento successivo"));
  Panel_Nav->setLayout(platform::LayoutRiga({Button_Prec, platform::Elastico{}, Button_Seleziona,
                                             Button_Riduci, platform::Elastico{}, Button_Succ}));
  platform::LayoutFinestra(GroupBox_Anteprima, {Image1, Panel_Nav});

  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  Button_Help = CreaControllo<QPushButton>(Panel1, "Button_Help", QStringLiteral("?"));
  Button_Modifica =
      CreaControllo<QPushButton>(Panel1, "Button_Modifica", QStringLiteral("Modifica"));
  Button_Modifica->setToolTip(QStringLiteral("Consente la modifica del modulo selezionato"));
  Button_Cancella =
      CreaControllo<QPushButton>(Panel1, "Button_Cancella", QStringLiteral("Cancella"));
  Button_Cancella->setToolTip(QStringLiteral("Consente la cancellazione del modulo selezionato"));
  Button_Ingrandisci = CreaControllo<QPushButton>(Panel1, "Button_Ingrandisci",
                                                  QStringLiteral("Ingrandisce l’Anteprima"));
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn1->setDefault(true);
  Panel1->setLayout(
      platform::LayoutRiga({Button_Help, Button_Modifica, Button_Cancella, Button_Ingrandisci,
                            platform::Elastico{}, BitBtn1, BitBtn2}));
  platform::LayoutFinestra(this,
                           {platform::LayoutRiga({Panel_Elenco, GroupBox_Anteprima}), Panel1});
  ImpostaPannello(Panel1);

  // A change of family rebuilds the tag list, which drops the checks made so far; the last
  // previewed name is then selected again if the new list holds it.
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] {
    RiempiElenchi(false);
    SelezionaNome(NomeModelloScelto);
  });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    // Clearing the list or setting the row from code also changes the current row; the flag keeps
    // those changes from starting a preview.
    if (!riempimento_) ListBox1Click();
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    // RiempiElenchi sets the check state of items already in the list, which fires this signal;
    // without the test it would call itself again.
    if (riempimento_) return;
    // True leaves the tag items alone: rebuilding them here would delete the item whose change is
    // being handled.
    RiempiElenchi(true);
    SelezionaNome(NomeModelloScelto);
  });
  connect(CheckBox_Non, &QCheckBox::toggled, this, [this] {
    AggiornaTitoloTag();
    RiempiElenchi(true);
    SelezionaNome(NomeModelloScelto);
  });
  connect(Button_Prec, &QPushButton::clicked, this, &TFormLeggiPdp::Button_PrecClick);
  connect(Button_Succ, &QPushButton::clicked, this, &TFormLeggiPdp::Button_SuccClick);
  connect(Button_Seleziona, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Riduci, &QPushButton::clicked, this, &TFormLeggiPdp::Button_RiduciClick);
  connect(Button_Ingrandisci, &QPushButton::clicked, this, &TFormLeggiPdp::Button_IngrandisciClick);
  connect(Button_Modifica, &QPushButton::clicked, this, &TFormLeggiPdp::Button_ModificaClick);
  connect(Button_Cancella, &QPushButton::clicked, this, &TFormLeggiPdp::Button_CancellaClick);
  connect(Button_Help, &QPushButton::clicked, this, &TFormLeggiPdp::Button_HelpClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 640);
}

void TFormLeggiPdp::ImpostaFamiglie(bool vendita) {
  QStringList voci;
  if (vendita) {
    // The order 4, 2, 1, 3 follows the enumerators Preventivi, DdT, Fatture, Ordini, because the
    // chosen position is cast straight to FamigliaModelli. Any new entry must be added at the same
    // place in both.
    for (int tipo : {4, 2, 1, 3}) voci << NomeTipoDoc(tipo).left(12);
  } else {
    voci << QStringLiteral("Preventivi") << QStringLiteral("DdT") << QStringLiteral("Fatture")
         << QStringLiteral("Ordini");
  }
  voci << QStringLiteral("Altri") << QStringLiteral("Tutti");
  RadioGroup1->ImpostaVoci(voci);
}

void TFormLeggiPdp::ImpostaFamiglia(FamigliaModelli famiglia) {
  // The enumerator's value serves as the position, so ImpostaFamiglie has to fill the entries
  // first.
  RadioGroup1->ImpostaItemIndex(static_cast<int>(famiglia));
}

QStringList TFormLeggiPdp::TagScelti() const {
  QStringList tag;
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    const QListWidgetItem* voce = CheckListBox1->item(i);
    if (voce->checkState() != Qt::Checked) continue;
    // The items carry only the description, so the tag is looked up in the table by its text.
    for (const TagModello& t : TagModelli())
      if (t.descrizione == voce->text()) tag << t.tag;
  }
  return tag;
}

void TFormLeggiPdp::RiempiElenchi(bool daTag) {
  // Held until both lists are refilled, so that half-filled lists trigger neither a preview nor
  // another refill.
  riempimento_ = true;
  // A negative index is raised to 0, which is Preventivi.
  const auto famiglia = static_cast<FamigliaModelli>(std::max(0, RadioGroup1->ItemIndex()));
  // The condition groups as (flag or existing folder) ? DirModuli : empty, and ElencoModelli skips
  // the empty entry.
  const QStringList cartelle = {
      CartellaArchivi(),
      CartellaModuliPresente || QFileInfo(DirModuli).isDir() ? DirModuli : QString()};
  // With daTag false no tag is passed, so CheckBox_Non has no effect and the whole family is
  // listed.
  nomi_ = ElencoModelli(cartelle, famiglia, daTag ? TagScelti() : QStringList(),
                        CheckBox_Non->isChecked());
  // The tags come from the unfiltered family and stay put while checks narrow the names; otherwise
  // a checked tag could vanish from the list.
  if (!daTag) {
    CheckListBox1->clear();
    for (const QString& d : TagPresenti(nomi_)) {
      auto* voce = new QListWidgetItem(d, CheckListBox1);
      voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
      voce->setCheckState(Qt::Unchecked);
    }
    const bool tag = CheckListBox1->count() > 0;
    GroupBox_Tag->setVisible(tag);
    const int altezza = CheckListBox1->count() * CheckListBox1->fontMetrics().height() + 18;
    // The limit is kept at 120 or more because std::clamp needs its upper bound not to be below
    // the lower one. With a panel 600 high it is 297: ten tags at 16 pixels give 178, so the group
    // may reach 218; three tags give 66, raised to 120, so 160.
    const int massimo = std::max(120, (Panel_Elenco->height() - 6) / 2);
    GroupBox_Tag->setMaximumHeight(std::clamp(altezza, 120, massimo) + 40);
  }
  mostrati_.clear();
  ListBox1->clear();
  // Filled in the order of nomi_, which keeps the row numbers of the two lists equal.
  for (const QString& n : nomi_) mostrati_ << NomeMostratoModello(n);
  ListBox1->addItems(mostrati_);
  riempimento_ = false;
  AggiornaFrecce();
}

void TFormLeggiPdp::AggiornaTitoloTag() {
  GroupBox_Tag->setTitle(CheckBox_Non->isChecked()
                             ? QStringLiteral(" NON visualizzare i modelli con ... ")
                             : QStringLiteral(" Visualizza solo i modelli con ... "));
}

void TFormLeggiPdp::SelezionaNome(const QString& nome) {
  // Without a match the row stays -1, which clears the selection and draws no preview. With
  // several matches differing in case, the last one wins.
  int riga = -1;
  for (int i = 0; i < nomi_.size(); ++i)
    if (nomi_[i].compare(nome, Qt::CaseInsensitive) == 0) riga = i;
  // The signal is silenced and the preview called directly, so it is drawn exactly once, even when
  // the row is already current and no signal would come.
  riempimento_ = true;
  ListBox1->setCurrentRow(riga);
  riempimento_ = false;
  if (riga >= 0) AnteprimaSelezionato();
  AggiornaFrecce();
}

void TFormLeggiPdp::ListBox1Click() {
  AnteprimaSelezionato();
  AggiornaFrecce();
}

void TFormLeggiPdp::AnteprimaSelezionato() {
  const int riga = ListBox1->currentRow();
  if (riga < 0 || riga >= nomi_.size()) return;
  // Recorded before drawing, so a model that cannot be drawn can still be confirmed.
  NomeModelloScelto = nomi_[riga];
  // The document handed in drawn through the model, with thicker lines while the picture is
  // shrunk into the list's box. A model that cannot be drawn leaves the picture empty.
  LineeSpesseAnteprima = !AnteprimaGrande;
  const QString file = platform::TrovaPercorso(PercorsoArchivi(NomeModelloScelto + u'.' + EstensionePdp));
  // Stands in when no document was handed over, so that the model is still drawn.
  const Documento vuoto;
  // BitmapAnteprima is taken only when the drawing succeeds; otherwise an empty image replaces the
  // picture of the previous model.
  anteprima_ = StampaConModulo(documento_ != nullptr ? *documento_ : vuoto, file, true, false, 0,
                               false, false)
                   ? BitmapAnteprima
                   : QImage();
  // Put back at once, so that later drawing does not inherit the thick lines.
  LineeSpesseAnteprima = false;
  GroupBox_Anteprima->setTitle(QStringLiteral(" Anteprima: ") + NomeModelloScelto + u' ');
  MostraImmagine();
}

// Scales from the full-size anteprima_ each time, so repeated resizing does not degrade the
// picture. An 800 x 1000 image in a 300 x 400 label becomes 300 x 375; in the enlarged mode it
// keeps its own size.
void TFormLeggiPdp::MostraImmagine() {
  if (anteprima_.isNull()) {
    Image1->setPixmap(QPixmap());
    return;
  }
  const QPixmap immagine = QPixmap::fromImage(anteprima_);
  Image1->setPixmap(AnteprimaGrande ? immagine
                                    : immagine.scaled(Image1->size(), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
}

// On the last of three rows 2 + 1 < 3 fails and the next arrow goes off. With no row selected, -1
// + 1 is 0, so the next arrow works whenever the list has entries and leads to the first one.
void TFormLeggiPdp::AggiornaFrecce() {
  const int riga = ListBox1->currentRow();
  Button_Prec->setEnabled(riga > 0);
  Button_Succ->setEnabled(riga + 1 < ListBox1->count());
}

void TFormLeggiPdp::Sposta(int passo) {
  const int riga = ListBox1->currentRow() + passo;
  if (riga < 0 || riga >= ListBox1->count()) return;
  // The row change signal does the rest through ListBox1Click, even while the list panel is hidden
  // in the enlarged mode.
  ListBox1->setCurrentRow(riga);
}

void TFormLeggiPdp::Button_PrecClick() {
  Sposta(-1);
}
void TFormLeggiPdp::Button_SuccClick() {
  Sposta(1);
}

void TFormLeggiPdp::DisponiModo() {
  Panel_Elenco->setVisible(!AnteprimaGrande);
  Panel_Nav->setVisible(AnteprimaGrande);
  Button_Ingrandisci->setVisible(!AnteprimaGrande);
  // Both calls also make a hidden window visible. Testing the state first means that list mode on
  // a window not maximised calls neither, so the window stays hidden until it is run as modal.
  if (AnteprimaGrande && !isMaximized())
    showMaximized();
  else if (!AnteprimaGrande && isMaximized())
    showNormal();
  // The mode decides whether the picture is scaled, so it has to be set again after the switch.
  MostraImmagine();
}

void TFormLeggiPdp::Button_IngrandisciClick() {
  // Set before DisponiModo, which reads it; the value outlives the window, so the next one opens
  // in the same mode.
  AnteprimaGrande = true;
  DisponiModo();
}

void TFormLeggiPdp::Button_RiduciClick() {
  AnteprimaGrande = false;
  DisponiModo();
}

void TFormLeggiPdp::Button_ModificaClick() {
  const int riga = ListBox1->currentRow();
  if (riga < 0 || riga >= nomi_.size()) return;
  // The models are those of the document the list draws (a quote when it draws none).
  const Documento senza;
  const Documento& doc = documento_ ? *documento_ : senza;
  ApriEditorModulo(nomi_[riga], EstensionePdp, 0, BloccaDatiAggiuntivi, doc.Tipo, doc.Bollettario);
  // Draws the model again after the editor call, so that a changed layout shows in the preview.
  AnteprimaSelezionato();
}

void TFormLeggiPdp::Button_CancellaClick() {
  const int riga = ListBox1->currentRow();
  if (riga < 0 || riga >= nomi_.size()) return;
  const QString nome = nomi_[riga];
  // The path is built from the archives folder, so a model found only in the modules folder
  // normally fails the existence test below and nothing happens.
  const QString file = PercorsoModelloArchivi(nome);
  // Models of the program's own modules folder are never deleted.
  if (!QFileInfo::exists(file)) return;
  if (!ConfermaConSuffisso(QStringLiteral("Confermi cancellazione modello"),
                           QStringLiteral(" \"") + nome + QStringLiteral("\"?")))
    return;
  QFile f(file);
  // On failure the list is left as it was, since the file is still there.
  if (!f.remove()) {
    MostraErrore(QStringLiteral("Il modello \"") + nome +
                 QStringLiteral("\" non è stato cancellato: ") + f.errorString());
    return;
  }
  // True keeps the checked tags. If the modules folder holds a model of the same name, that name
  // stays listed and is selected again.
  RiempiElenchi(true);
  SelezionaNome(NomeModelloScelto);
}

void TFormLeggiPdp::Button_HelpClick() {
  ApriHelp(QStringLiteral("utilita/parametri_modulo_schema.html"));
}

bool TFormLeggiPdp::eventFilter(QObject* oggetto, QEvent* evento) {
  // Double-clicking the picture acts like Button_Modifica and the event stops here; everything
  // else goes on to the base class.
  if (oggetto == Image1 && evento->type() == QEvent::MouseButtonDblClick) {
    Button_ModificaClick();
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

void TFormLeggiPdp::FormShow() {
  if (RipristinaGeometriaForm(*this)) return;
  // No saved place: 90% of the screen's height, wider by 0.707 times the height gained, at
  // the top, with the same horizontal centre.
  const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!schermo) return;
  const QRect area = schermo->availableGeometry();
  // Example: a free area of 1920 x 1040 and a window of 900 x 640 at x 510. The height becomes
  // 936, a gain of 296, so the width grows by 209 to 1109 and the left edge moves by 104 to 406.
  // On a low screen the gain is negative and the window narrows instead.
  const int altezza = area.height() * 9 / 10;
  const int guadagno = altezza - height();
  const int larghezza = std::min(area.width(), width() + int(0.707 * guadagno));
  const int sinistra = x() - (larghezza - width()) / 2;
  // The left edge is held inside the area, which matters when the widened window would start
  // beyond it.
  setGeometry(std::max(area.left(), sinistra), area.top() + 1, larghezza, altezza);
}

void TFormLeggiPdp::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // Only the scaling is repeated; the document is not drawn through the model again.
  MostraImmagine();
}

// Closing with either OK or Annulla hides the window, so both ways store the place that FormShow
// restores.
void TFormLeggiPdp::hideEvent(QHideEvent* evento) {
  // The enlarged preview is maximised: its size is not the list's.
  if (!AnteprimaGrande) SalvaGeometriaForm(*this);
  FinestraModale::hideEvent(evento);
}

}  // namespace qo
