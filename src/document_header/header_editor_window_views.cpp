// The header window's controls filled from the records its rules compute (the automatic stamp
// duty, the withholding controls, the categories, the work phases) and read back.

#include "document_header/header_additional_data.h"
#include "document_header/header_editor_window.h"
#include "document_header/party_binding.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>

namespace qo {

void TFormMfat1::MostraModificaSbloccata(bool sbloccato) {
  // The box's signals are not blocked here: when the value really changes, whatever is connected
  // to the tick runs, just as after a click.
  CheckBox6->setChecked(sbloccato);
}

void TFormMfat1::MostraScaricato(bool scaricato) {
  CheckBox2->setChecked(scaricato);
}

void TFormMfat1::MostraSpeseBolli(double spese) {
  // Before the first fill the amount is simply dropped, since the field will be written from the
  // header when the window is filled.
  if (Riempita) Edit20->setText(ImportoStd(spese, true));
}

void TFormMfat1::ApplicaCognomeNome(const AspettoCognomeNome& aspetto) {
  Label_Cognome->setVisible(aspetto.Persona);
  Label_Nome->setVisible(aspetto.Persona);
  if (aspetto.Persona) {
    Label_Cognome->setText(aspetto.Cognome);
    Label_Nome->setText(aspetto.Nome);
    // A fixed width sets the minimum and the maximum together, so the other branch has to lift
    // both; otherwise a field once shown for a person would stay 180 pixels wide for a company.
    Edit3->setFixedWidth(180);
  } else {
    Edit3->setMinimumWidth(0);
    Edit3->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  const QString colore = aspetto.Persona ? QStringLiteral("background-color: #EAF0FD;")
                                         : QStringLiteral("background-color: #FFFBF0;");
  Edit3->setStyleSheet(colore);
  Edit4->setStyleSheet(colore);
  // The second field copies the limits just given to the first, so these two lines must stay after
  // the branch.
  Edit4->setMinimumWidth(Edit3->minimumWidth());
  Edit4->setMaximumWidth(Edit3->maximumWidth());
}

bool TFormMfat1::DatiAggiuntiviMostrati() const {
  // Asks whether the group would show with its window open, so the answer also holds while the
  // window itself is hidden, when a plain visibility test would say no.
  return GroupBox_DtAg->isVisibleTo(this);
}

void TFormMfat1::MostraRigheDatiAggiuntivi(const std::vector<RigaDatoAggiuntivo>& righe) {
  platform::Griglia& g = *StringGrid1;
  platform::AggiornamentoGriglia blocco(g);
  // The row count is set before the layout, which divides the grid's height by it. An empty list
  // leaves no rows and the layout then stops before the division.
  g.setRowCount(int(righe.size()));
  DisponiGrigliaDatiAggiuntivi();
  for (int r = 0; r < int(righe.size()); ++r) {
    g.ImpostaCella(0, r, righe[std::size_t(r)].nome);
    g.ImpostaCella(1, r, righe[std::size_t(r)].valore);
  }
}

void TFormMfat1::MostraCellaDatoAggiuntivo(int colonna, int riga, const QString& testo) {
  StringGrid1->ImpostaCella(colonna, riga, testo);
}

void TFormMfat1::DisponiGrigliaDatiAggiuntivi() {
  platform::Griglia& g = *StringGrid1;
  const int larghezza = g.viewport()->width();
  // A viewport 400 pixels wide gives 120 to the names and 280 to the values; at 100 the names take
  // the minimum of 40. The second width is worked out from the first as set, so that minimum is
  // already counted.
  g.ImpostaLarghezzaColonna(0, std::max(40, larghezza * 3 / 10));
  g.ImpostaLarghezzaColonna(1, std::max(40, larghezza - g.LarghezzaColonna(0)));
  if (g.rowCount() < 1) return;
  const int minima = AltezzaRigheTabelle > 50 ? 18 : 21;
  // Rows share the height less 13 pixels: 433 pixels and 10 rows give 42 each, while 3 rows would
  // give 140 and are held at 60. When the minimum wins, the rows need more height than the
  // viewport has.
  g.ImpostaAltezzaRighe(std::clamp((g.viewport()->height() - 13) / g.rowCount(), minima, 60));
}

void TFormMfat1::ColoraCellaDatoAggiuntivo(int colonna, int riga, platform::AspettoCella& aspetto) {
  const ColoriDatoAggiuntivo colori = ColoriCellaDatiAggiuntivi(colonna, riga);
  DisegnaCellaGriglia(*StringGrid1, colonna, riga, false, false, aspetto, colori.sfondo,
                      colori.testo, 0);
}

bool TFormMfat1::StringGrid1KeyDown(int tasto, Qt::KeyboardModifiers modificatori) {
  // False means the key was not used up here. Tab completes and confirms the cell like Enter, but
  // still returns false and moves nothing itself.
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
  platform::Griglia& g = *StringGrid1;
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  // With no current cell the grid answers -1, which must not reach the rules as a row or column.
  if (riga < 0 || colonna < 0) return false;
  // The completed text goes into its row through the grid's change, before the rules read it.
  CompletaCellaGriglia(g, 0);
  ConfermaCellaDatiAggiuntivi(colonna, riga);
  if (tasto == Qt::Key_Tab) return false;
  if (modificatori & Qt::ShiftModifier) {
    // On the first or last row Enter stays where it is, yet the key still counts as handled.
    if (riga > 0) g.setCurrentCell(riga - 1, colonna);
  } else if (riga + 1 < g.rowCount()) {
    g.setCurrentCell(riga + 1, colonna);
  }
  return true;
}

bool TFormMfat1::AggiornaDatiAggiuntiviScelto() const {
  return CheckBox_DtAgg->isChecked();
}

void TFormMfat1::ApplicaBolliAutomatici(const BolliAutomaticiTestata& b, bool speseVarieLibere) {
  // Both fields are first put back to their normal state, so that a lock left by an earlier
  // document, perhaps on the other field, does not survive when the duty is no longer automatic.
  Edit18->setEnabled(speseVarieLibere);
  Edit20->setEnabled(true);
  for (QLineEdit* e : {Edit18, Edit20}) e->setStyleSheet(QString());
  if (!b.Automatico) return;
  QLineEdit* campo = b.CampoSpeseVarie ? Edit18 : Edit20;
  campo->setEnabled(false);
  campo->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
  // The target is locked even when nothing is to be written; its present text then stays.
  if (!b.Scrivi) return;
  if (b.Testo.isEmpty())
    campo->clear();
  else
    campo->setText(b.Testo);
}

void TFormMfat1::ApplicaControlliRitenuta(const VistaRitenutaTestata& v) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label24_RitAc, Edit28, Label23_Contr3,
                                                    Edit29_Contr, ComboBox_Contr, Edit31, Label31})
    w->setVisible(v.ritenuta);
  Edit28b->setVisible(v.percentuale);
  // The amount field shrinks from 82 to 40 pixels to leave room for the second one when that is
  // shown.
  Edit28->setFixedWidth(v.percentuale ? 40 : 82);
  Label_GestRitAcc->setVisible(!v.ritenuta);
  Label23_Esz->setVisible(v.conai);
  Edit29_Esz->setVisible(v.conai);
}

namespace {

QLabel* EtichettaSpesaTestata(const TFormMfat1& f, int indice) {
  // The order of this array is the meaning of the index used by both callers. An index outside 0
  // to 5 gives null: reading then returns an empty text and renaming does nothing.
  QLabel* const etichette[] = {f.Label12_Trasp, f.Label14_Spese,  f.Label16_Bolli,
                               f.Label24_RitAc, f.Label23_Contr3, f.Label23_Esz};
  return indice >= 0 && indice < 6 ? etichette[indice] : nullptr;
}

}  // namespace

QString TFormMfat1::EtichettaSpesa(int indice) const {
  const QLabel* etichetta = EtichettaSpesaTestata(*this, indice);
  return etichetta != nullptr ? etichetta->text() : QString();
}

void TFormMfat1::MostraNomeEtichettaSpesa(int indice, const QString& nome) {
  if (QLabel* etichetta = EtichettaSpesaTestata(*this, indice)) etichetta->setText(nome);
}

void TFormMfat1::RiempiCategorie() {
  for (int i = 0; i < 3; ++i) {
    // The text is taken before the refill and put back last, because refilling replaces the
    // entries. In a box that is not editable, setting the text only selects an existing entry.
    const QString testo = ComboCategoria[i]->currentText();
    LabelCategoria[i]->setText(NomeTipoCategoria(i));
    RiempiComboCategorie(*ComboCategoria[i], i, 0, false, false);
    // The label disappears when its table has no entries or when the category name starts with an
    // asterisk; the count is meaningful only after the refill.
    LabelCategoria[i]->setVisible(ComboCategoria[i]->count() > 0 &&
                                  !NomeTipoCategoria(i).startsWith(QLatin1Char('*')));
    ComboCategoria[i]->setCurrentText(testo);
  }
}

std::array<QString, 3> TFormMfat1::TestiCategorie() const {
  std::array<QString, 3> testi;
  for (std::size_t i = 0; i < 3; ++i) testi[i] = ComboCategoria[i]->currentText();
  return testi;
}

void TFormMfat1::MostraCategorie(const std::array<QString, 3>& testi) {
  for (int i = 0; i < 3; ++i) MostraCategoria(i, testi[static_cast<std::size_t>(i)]);
}

void TFormMfat1::MostraCategoria(int indice, const QString& testo) {
  if (indice < 0 || indice > 2) return;
  // Keeps the box's change signals from firing, so showing a value does not look like a choice
  // made by the person.
  const QSignalBlocker blocco(ComboCategoria[indice]);
  ComboCategoria[indice]->setCurrentText(testo);
}

void TFormMfat1::ApplicaFasiLavorazione(const VistaFasiLavorazione& v, bool modificabile) {
  for (QWidget* w : std::initializer_list<QWidget*>{Edit32a, Label_Fasi, Button_Fasia})
    w->setVisible(v.tipo);
  for (QWidget* w : std::initializer_list<QWidget*>{Label12a, CheckBox_Fase})
    w->setVisible(v.conclusa);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit32b, Label12b, Button_Fasib})
    w->setVisible(v.fase);
  Label12a->setText(v.etichetta);
  Label12a->setToolTip(v.suggerimentoEtichetta);
  CheckBox_Fase->setToolTip(v.suggerimentoCasella);
  // Enabling is separate from showing: a document that may not be changed still displays its
  // phases, with fields, buttons and box locked.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Edit32a, Edit32b, Button_Fasia, Button_Fasib, CheckBox_Fase})
    w->setEnabled(modificabile);
}

void TFormMfat1::LeggiFasi(QString& tipo, QString& fase, bool& concluse) const {
  tipo = Edit32a->text();
  fase = Edit32b->text();
  concluse = CheckBox_Fase->isChecked();
}

void TFormMfat1::MostraTestoFasi(const QString& testo) {
  Label_Fasi->setText(testo);
}

}  // namespace qo
