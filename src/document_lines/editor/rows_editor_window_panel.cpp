// The rows editor's panel of the current row and its lock banner: the records the totals panel
// computes (totals_panel.h) shown on the controls; and the other values the editor's rules give
// to its controls or read from them (the party's line, the labels' colours, the categories, the
// attached files, the notes page, the totals as shown, the buttons those rules switch).

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/import/long_descriptions.h"
#include "document_lines/totals/panel_tools.h"
#include "document_lines/totals/totals_panel.h"
#include "registry/notes/record_notes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace qo {

namespace {

// Qt polishes a widget again at each setStyleSheet, even with the same text, so the current style
// is compared first and an unchanged one costs only a string comparison.
void StileSeCambiaPannello(QWidget* controllo, const QString& stile) {
  if (controllo->styleSheet() != stile) controllo->setStyleSheet(stile);
}

// Qt sends a tool-tip change and lays out an emptied label again even when nothing changes:
// the panel is shown at each cell, so only a change reaches the control.
void SuggerimentoSeCambia(QWidget* controllo, const QString& testo) {
  if (controllo->toolTip() != testo) controllo->setToolTip(testo);
}

void SvuotaSePieno(QLabel* etichetta) {
  if (!etichetta->text().isEmpty()) etichetta->clear();
}

}  // namespace

// The fields don't all work alike. The stock and remainder texts are written at each call, while
// an empty suggerimentoGiacenza or cancellaRighe, or a false contrassegno, leaves on the control
// what an earlier call put there. A caller that wants one of those texts gone can't get it by
// passing an empty record.
void TFormMfat3::ApplicaRigaPannello(const VistaRigaPannello& v) {
  Label_QtaMag->setText(v.giacenza);
  if (!v.suggerimentoGiacenza.isEmpty()) SuggerimentoSeCambia(Label_QtaMag, v.suggerimentoGiacenza);
  Label_Restano->setText(v.restano);
  StileSeCambiaPannello(Label_Restano, v.stileRestano);
  // With fido false only the text goes; the style stays as it was and is decided again by the next
  // record that has fido true.
  if (v.fido) {
    Label_Fido->setText(v.testoFido);
    StileSeCambiaPannello(Label_Fido, v.stileFido);
  } else {
    SvuotaSePieno(Label_Fido);
  }
  if (!v.cancellaRighe.isEmpty())
    if (QAction* cancella = Voce(QStringLiteral("MenuCancellaRigheCon")))
      cancella->setText(v.cancellaRighe);
  if (v.contrassegno) Label_Contrassegno->setText(v.testoContrassegno);
}

// The lock state reaches the controls from one record. An empty stato keeps the former text, and
// whether the label shows is decided apart from it by statoVisibile.
void TFormMfat3::ApplicaStatoBlocco(const VistaStatoBlocco& v) {
  if (!v.stato.isEmpty()) Label_Stato->setText(v.stato);
  Label_Stato->setVisible(v.statoVisibile);
  CheckBox_Cent->setVisible(!v.bloccati);
  // Two conditions must hold together, and the box is read at the moment of the call: ticked with
  // bloccati false shows the action, ticked with bloccati true hides it.
  if (QAction* assegna = Voce(QStringLiteral("MenuAssegnaTotale")))
    assegna->setVisible(CheckBox_TotStampa->isChecked() && !v.bloccati);
  GroupBox_Totali->setTitle(v.titoloTotali);
  Edit_ArrtoTot->setVisible(v.arrotondamento);
}

// The flag oltre counts only when there is a text. An empty text returns before the style is
// touched, and the background is decided again with the next text that is shown.
void TFormMfat3::MostraLunghezzaDescrizione(const QString& testo, bool oltre) {
  if (testo.isEmpty()) {
    SvuotaSePieno(Label_LungDescr);
    return;
  }
  Label_LungDescr->setText(testo);
  StileSeCambiaPannello(Label_LungDescr,
                        oltre ? QStringLiteral("background-color: #00FFFF;") : QString());
}

// The price labels and their styles are both indexed from 1 to 5, so slot 0 is not used here and
// both arrays need at least six slots. A label pointer that is null is passed over.
void TFormMfat3::ApplicaColoriPannello(const ColoriPannello& c) {
  const auto colora = [](QLabel* etichetta, const QString& stile) {
    if (etichetta != nullptr) StileSeCambiaPannello(etichetta, stile);
  };
  colora(Label_QtaMag, c.giacenza);
  for (std::size_t n = 1; n <= 5; ++n) colora(Label_PrezzoInfo[n], c.prezzi[n]);
  colora(Label_PrezzoMedio, c.prezzoMedio);
}

// v.info guards only the two labels; the check box takes its visibility and its tick from each
// record, even one with info false.
void TFormMfat3::ApplicaInfoCliente(const InfoClienteDettaglio& v) {
  if (v.info)
    for (QLabel* l : {Label_InfoCli1, Label_InfoCli2}) {
      l->setText(v.testo);
      l->setStyleSheet(v.stile);
    }
  CheckBox_Iva->setVisible(v.ivaVisibile);
  // The tick is set even when the box has just been hidden, because IvaIntestatarioApplicata reads
  // the tick and not the visibility. Qt emits toggled only if the state really changes.
  CheckBox_Iva->setChecked(v.iva);
}

bool TFormMfat3::IvaIntestatarioApplicata() const {
  return CheckBox_Iva->isChecked();
}

// A name missing from its list gives -1 from findText, and setCurrentIndex(-1) leaves that box
// with no choice. SelezionaCategoria instead keeps the former choice in that case. Slot 0 of voci
// is not read.
void TFormMfat3::SelezionaCategorie(const std::array<QString, 5>& voci) {
  for (std::size_t n = 1; n <= 4; ++n)
    ComboBox_Cat[n]->setCurrentIndex(ComboBox_Cat[n]->findText(voci[n]));
}

bool TFormMfat3::DettaglioMostrato() const {
  return isVisible();
}

void TFormMfat3::FuocoGrigliaRighe() {
  JvSg->setFocus();
}

QString TFormMfat3::TitoloDettaglio() const {
  return windowTitle();
}

bool TFormMfat3::ConfermaContabilizzazioneChiesta() const {
  return CheckBox_Conferma->isChecked();
}

void TFormMfat3::AbilitaParametri(bool abilitato) {
  Button_Par->setEnabled(abilitato);
}

// isVisible also needs the parents to be shown, so this is false while the window is closed or the
// button's page is not in front, whatever was last set on the button itself.
bool TFormMfat3::PulsanteArticoloMostrato() const {
  return Button_VisArt->isVisible();
}

void TFormMfat3::MostraMagazzinoAttivo(const QString& testo) {
  Label_Mag->setText(testo);
}

int TFormMfat3::RigheDaSpostare() const {
  return SpinEdit_Righe->value();
}

void TFormMfat3::ApplicaSpostaRighe(bool su, bool giu) {
  Button_Su->setEnabled(su);
  Button_Giu->setEnabled(giu);
}

QString TFormMfat3::CategoriaScelta(int n) const {
  return ComboBox_Cat[n]->currentText();
}

// The return value tells whether the name was in the list; on false the box is left as it was, so
// the caller can still act on the earlier choice.
bool TFormMfat3::SelezionaCategoria(int n, const QString& voce) {
  const int indice = ComboBox_Cat[n]->findText(voce);
  if (indice < 0) return false;
  ComboBox_Cat[n]->setCurrentIndex(indice);
  return true;
}

void TFormMfat3::MostraTotaliVuoti(const QString& testo) {
  Label_Vuoti->setText(testo);
}

int TFormMfat3::PosizioneFileCollegato() const {
  return SpinEdit_Posizione->value();
}

// The blocker must stand before setValue: the box goes back to 1 without its valueChanged handlers
// running, and its signals resume when the method returns.
void TFormMfat3::PosizioneFileCollegatoIniziale() {
  const QSignalBlocker blocco(SpinEdit_Posizione);
  SpinEdit_Posizione->setValue(1);
}

void TFormMfat3::MostraTestoCollegati(const QString& testo) {
  Label_Collegati->setText(testo);
}

// Each button moves together with its menu entry, so the two ways to the same command never
// disagree after this call. The two flags are independent of each other.
void TFormMfat3::ApplicaFileCollegati(bool collegato, bool pdf) {
  Button_FileVis->setVisible(collegato);
  if (QAction* voce = Voce(QStringLiteral("MenuFileCollegato"))) voce->setVisible(collegato);
  Button_Pdf->setVisible(pdf);
  if (QAction* voce = Voce(QStringLiteral("MenuPdfPrecedente"))) voce->setVisible(pdf);
}

void TFormMfat3::NominaCategoria(int n, const QString& nome) {
  Label_Cat[n]->setText(nome);
  // The entry's name is built from the number: n = 3 looks up "MenuCategoria3". A category without
  // such an entry gets only its label renamed.
  if (QAction* voce = Voce(QStringLiteral("MenuCategoria") + QString::number(n)))
    voce->setText(nome);
}

void TFormMfat3::MostraEtichettaCategoria(int n, bool visibile) {
  Label_Cat[n]->setVisible(visibile);
}

QString TFormMfat3::EtichettaCategoria(int n) const {
  return Label_Cat[n]->text();
}

// The rule replaces the tab bar's whole own style sheet, so other rules for it would have to be
// added to this text. A width of 90 gives "min-width: 90px".
void TFormMfat3::LarghezzaLinguette(int larghezza) {
  PageControl1->tabBar()->setStyleSheet(
      QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(larghezza));
}

bool TFormMfat3::MaiuscoloRighe() const {
  return CheckBox_Maiusc->isChecked();
}

void TFormMfat3::NoteModificabili(bool modificabili) {
  RichEdit_Note->setReadOnly(!modificabili);
}

void TFormMfat3::SuggerimentoCreaNote(const QString& testo) {
  if (auto* crea = findChild<QPushButton*>(QStringLiteral("Button_NoteCrea")))
    crea->setToolTip(testo);
}

void TFormMfat3::MostraElencoPredefinito(bool visibile) {
  Button_CpIniz->setToolTip(
      QStringLiteral("Consente di caricare nel dettaglio l’Elenco degli Articoli Predefiniti"));
  Button_CpIniz->setVisible(visibile);
}

// isHidden asks about the button's own flag, so a button on a page that is not in front still
// counts as not hidden.
bool TFormMfat3::ElencoPredefinitoNascosto() const {
  return Button_CpIniz->isHidden();
}

bool TFormMfat3::SoloMagazzinoNascosto() const {
  return Button_SoloMag->isHidden();
}

TotaliMostrati TFormMfat3::LeggiTotaliMostrati() const {
  TotaliMostrati t;
  // The order here fixes the meaning of the slots in t.parziali, and the loop runs to that array's
  // size, so the two must keep the same length. A hidden label leaves its slot at the default
  // value.
  const QLabel* parziali[] = {Label_Imponibile, Label_Esente, Label_Imposta};
  for (std::size_t i = 0; i < t.parziali.size(); ++i)
    if (!parziali[i]->isHidden()) t.parziali[i] = parziali[i]->text();
  t.totale = Label_TotaleDoc->text();
  return t;
}

void TFormMfat3::MostraListinoApplicato(const QString& nome) {
  Label_Listino->setText(nome);
}

void TFormMfat3::SvuotaNotaArticolo() {
  RichEdit_NotaArticolo->clear();
}

QString TFormMfat3::CaricaNotaArticolo(int codiceInterno, RecArchivio* archivio) {
  // Emptied before loading, so that nothing of the previous article's note can remain in the box
  // or in the plain text returned below.
  RichEdit_NotaArticolo->clear();
  CaricaNoteRecord(codiceInterno, archivio, *RichEdit_NotaArticolo);
  return RichEdit_NotaArticolo->toPlainText();
}

bool TFormMfat3::ArticoliNascosti() const {
  return CheckBox_Nascondi->isChecked();
}

bool TFormMfat3::SottoscortaEvidenziata() const {
  return CheckBox_Sottoscorta->isChecked();
}

}  // namespace qo
