/*
 * Works on the result grid of the search window: cell texts and colours, column widths, sorting,
 * column totals, and the commands that act on the marked or current row. Grid column 0 is the row
 * number, column 1 the mark, and from column 2 on each column shows an archive field, found
 * through PosizioneColonna. The first condition row drives much of it: its field selects the
 * column that is highlighted, analysed or turned into a lookup table. Widths pass through the
 * shared table LarghezzeColonne, indexed by field position, and are saved only for the archive
 * they were last applied to.
 */
#include "registry/windows/search_result_table.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/text_widths.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_files.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_services.h"
#include "registry/windows/search_window.h"
#include "registry/windows/selection_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace qo {

namespace {

// The field position of table column c (column 2 is the first search column); 0 for "N." and
// "Selez." and outside the search columns.
int PosizioneColonna(const RecArchivio* a, int colonna) {
  // Search columns count from 1, so grid column 2 is k = 1 and column 5 is k = 4. The limits keep
  // the index inside DatiCampi, whose entry k holds the field position for search column k.
  const int k = colonna - 1;
  if (!a || k < 1 || k > NumeroColonneRicerca(a) || k > MaxCampiArchivio) return 0;
  return a->DatiCampi[std::size_t(k)].CorrDaAttANum21_0Ana1Ric[1];
}

// The colour and expiry field positions come from the archive's options, so they are checked
// before an element is read with them.
bool PosizioneInArchivio(const RecArchivio* a, int posizione) {
  return posizione >= 1 && posizione <= a->Arita;
}

}  // namespace

QString MarcatoreRicerca() {
  return QStringLiteral("###");
}

int NumeroColonneRicerca(const RecArchivio* a) {
  // A null archive or a negative count gives 0, so loops from 1 to this value simply do not run.
  return a ? std::max(a->AritaAtt2_0Ana1Ric[1], 0) : 0;
}

int LarghezzaPredefinitaColonna(int lunghezzaCampo) {
  // A field of 120 characters or more gets 800 and the share never falls below 0.04: 30 characters
  // give 200, while 3 would give 20 but get 32.
  return int(std::lround(std::min(1.0, std::max(0.04, lunghezzaCampo / 120.0)) * 800));
}

// Decides in three steps: the element's own colour number, then the expiry rule, which can drop or
// supply a colour, then the archive's colour when nothing above 100 is left.
int ColoreRigaElemento(const RecArchivio* a, const ELEM* e, bool visualizzaColori) {
  const int predefinito = ColoreArchivio(a->TipoArc7, false);
  if (!visualizzaColori || e == nullptr) return predefinito;
  int colore = 0;
  if (a->DAT.GestColoreOk && PosizioneInArchivio(a, a->DAT.iNcColSfo))
    colore = ConvertiIntero(EstraiCifre(TestoCampoElemento(a, e, a->DAT.iNcColSfo)));
  if (a->DAT.GestScadenzaOk && PosizioneInArchivio(a, a->DAT.iNcScadenza)) {
    // With a notice of 10 days and a working date key of 1000, an expiry key of 1011 clears even
    // the element's own colour. From 1010 down that colour is kept, or the expiry colour is used
    // if there is none.
    const int scadenza = CodificaDataTesto(TestoCampoElemento(a, e, a->DAT.iNcScadenza));
    if (ChiaveDataLavoro + a->DAT.ggAvvisoScadenza < scadenza)
      colore = 0;
    else if (colore == 0)
      colore = ColoreScadenza;
  }
  return colore > 100 ? colore : predefinito;
}

// Of repeated values the last one is kept, with its comment and in its place: A, B, A gives B, A.
// Comparison is on the cleaned text, and values without a comment entry get an empty one.
std::vector<std::pair<QString, QString>> ValoriDistintiColonna(const QStringList& valori,
                                                               const QStringList& commenti) {
  std::vector<std::pair<QString, QString>> righe;
  for (qsizetype i = 0; i < valori.size(); ++i) {
    const QString valore = PulisciControlli(valori[i]);
    if (valore.isEmpty()) continue;
    bool ripetuto = false;
    for (qsizetype j = i + 1; j < valori.size() && !ripetuto; ++j)
      ripetuto = PulisciControlli(valori[j]) == valore;
    if (!ripetuto) righe.emplace_back(valore, i < commenti.size() ? commenti[i] : QString());
  }
  return righe;
}

TotaliColonna AnalisiValoriColonna(const QStringList& celle, int codice, bool numerico) {
  TotaliColonna t;
  t.righe = double(celle.size());
  if (!numerico) {
    // For texts positiviMinimo carries the length of the longest cell; apart from the row count
    // the other totals are left at their start values.
    for (const QString& c : celle) t.positiviMinimo = std::max(t.positiviMinimo, double(c.size()));
    return t;
  }
  // Start values beyond the expected range, so that the first number found replaces them.
  t.positiviMinimo = 99999999;
  t.negativiMassimo = -99999999;
  t.positiviMassimo = -99999999;
  t.negativiMinimo = 99999999;
  for (const QString& c : celle) {
    const double v = ConvertiReale(c, codice);
    // Numbers within 0.000001 of zero count as neither positive nor negative, only as rows. Cells
    // 3, 0, -5, -2 give 4 rows, one positive with sum 3, and two negatives with sum -7, minimum -5
    // and maximum -2.
    if (v > 0.000001) {
      ++t.positiviConteggio;
      t.positiviSomma += v;
      t.positiviMinimo = std::min(t.positiviMinimo, v);
      t.positiviMassimo = std::max(t.positiviMassimo, v);
    } else if (v < -0.000001) {
      ++t.negativiConteggio;
      t.negativiSomma += v;
      t.negativiMinimo = std::min(t.negativiMinimo, v);
      t.negativiMassimo = std::max(t.negativiMassimo, v);
    }
  }
  // A side without numbers would otherwise show the start values as its extremes.
  if (t.positiviConteggio == 0) t.positiviMinimo = t.positiviMassimo = 0;
  if (t.negativiConteggio == 0) t.negativiMinimo = t.negativiMassimo = 0;
  return t;
}

// --- The window's tools.

int TFormRicer::ColonnaEvidenziata() const {
  // The combo's entry k stands for grid column k + 1. Entry 0 and no selection both give -1, which
  // ColoraCellaRisultato takes as no single column.
  const int k = Riga1.campo->currentIndex();
  return k >= 1 ? k + 1 : -1;
}

int TFormRicer::UltimaRigaRisultati() const {
  // Asks about column 2 alone, the first with field values; columns 0 and 1 hold only the
  // numbering and the marks.
  return UltimaRigaUsata(*DrawGrid1, 2, 2);
}

// The background is chosen by precedence: a cell containing the searched value, then the mark or
// the element's colour, then the plain current row colour. Brightness is adjusted afterwards, so
// the current row and the alternate rows stay recognisable over any of them.
void TFormRicer::ColoraCellaRisultato(int colonna, int riga, platform::AspettoCella& a) {
  if (a.fissa || !Archivio || SceltaConfermata) return;
  const platform::Griglia& g = *DrawGrid1;
  const bool corrente = riga == g.currentRow();
  const bool colori = CheckBox_VisColr->isChecked();
  const bool marcata = g.Cella(1, riga) == MarcatoreRicerca();
  const int evidenziata = ColonnaEvidenziata();
  int sfondo = 0;
  const QString valore = PulisciMaiuscolo(Riga1.valore->currentText());
  // With no field chosen in row 1 every column is compared with the value, otherwise only the
  // highlighted one. Both sides go through PulisciMaiuscolo, and an empty value matches nothing.
  if (!Riga1.valore->isHidden() && !valore.isEmpty() &&
      (evidenziata < 0 || colonna == evidenziata) &&
      PulisciMaiuscolo(g.Cella(colonna, riga)).contains(valore)) {
    // Tested first, so a found value stands out even in a marked or current row.
    sfondo = ColoreValoreCercato;
  } else if (!corrente || colori) {
    const int riga0 = ColoreRigaElemento(Archivio, ElementoRiga(riga), colori);
    if (marcata)
      sfondo = colori ? ColoreRigaMarcata : CambiaLuminosita(riga0, -90);
    else
      sfondo = colonna == evidenziata ? CambiaLuminosita(riga0, -14) : riga0;
  } else {
    sfondo = ColoreRigaCorrente;
  }
  if (corrente)
    sfondo = CambiaLuminosita(sfondo, -27);
  else if (riga % 2 == 0)
    sfondo = CambiaLuminosita(sfondo, 15);
  int testo = 0;
  const int posizione = PosizioneColonna(Archivio, colonna);
  if (colonna == 1)
    testo = 255;
  else if (posizione > 0 && Archivio->DatiCampi[std::size_t(posizione)].Colore > 0)
    testo = Archivio->DatiCampi[std::size_t(posizione)].Colore;
  const bool numerico = posizione > 0 && Archivio->DatiCampi[std::size_t(posizione)].NUMOK == 1;
  // The focused cell keeps the grid's own look.
  if (a.corrente && corrente && colonna == g.currentColumn()) return;
  a.sfondo = ColoreDaNumero(sfondo);
  a.testo = ColoreDaNumero(testo);
  a.allineamento = numerico ? Qt::AlignRight : Qt::AlignLeft;
}

// Runs once per archive: ArchivioLarghezze remembers the one already done, so later calls do not
// undo widths changed by hand.
void TFormRicer::ApplicaLarghezzeColonne() {
  RecArchivio* a = Archivio;
  if (!a || a->NUMARCH == ArchivioLarghezze) return;
  ArchivioLarghezze = a->NUMARCH;
  const bool lette = LoadLarghColSG(a->NUMARCH);
  for (int k = 1; k <= NumeroColonneRicerca(a); ++k) {
    const int posizione = PosizioneColonna(a, k + 1);
    if (posizione < 1) continue;
    // Widths are stored by field and not by column, so they follow a field when the search columns
    // are rearranged. A missing or zero width falls back to the default for the field's length.
    const int memorizzata =
        posizione < NumLarghezzeColonne ? LarghezzeColonne[std::size_t(posizione)] : 0;
    DrawGrid1->ImpostaLarghezzaColonna(
        k + 1, lette && memorizzata > 0
                   ? memorizzata
                   : LarghezzaPredefinitaColonna(a->DatiCampi[std::size_t(posizione)].LunghCampo));
  }
}

void TFormRicer::SalvaLarghezzeColonne() {
  RecArchivio* a = Archivio;
  // If the widths in the grid were not applied for this archive, saving them would store another
  // archive's layout under its number.
  if (!a || ArchivioLarghezze != a->NUMARCH) return;
  const platform::Griglia& g = *DrawGrid1;
  std::int64_t controllo = 0;
  for (int c = 0; c < g.columnCount(); ++c)
    controllo += std::int64_t(g.LarghezzaColonna(c)) * (c + 1);
  const auto numero = std::int32_t(controllo & 0x7FFFFFFF);
  if (numero == ControlloLarghCol) return;
  ControlloLarghCol = numero;
  // Fields beyond the table of widths keep no width: they take their default each time.
  for (int p = 1; p <= a->Arita && p < NumLarghezzeColonne; ++p)
    LarghezzeColonne[std::size_t(p)] =
        LarghezzaPredefinitaColonna(a->DatiCampi[std::size_t(p)].LunghCampo);
  // Runs after the defaults above have filled the table for every field, so fields not shown as
  // columns do not keep values left by another archive.
  for (int k = 1; k <= NumeroColonneRicerca(a); ++k) {
    const int posizione = PosizioneColonna(a, k + 1);
    if (posizione >= 1 && posizione < NumLarghezzeColonne)
      LarghezzeColonne[std::size_t(posizione)] = g.LarghezzaColonna(k + 1);
  }
  SaveLarghColSG(a->NUMARCH);
}

// Changes only the grid, and only its field columns; the stored widths follow at the next
// SalvaLarghezzeColonne.
void TFormRicer::LarghezzeColonnePredefinite() {
  if (!Archivio) return;
  for (int k = 1; k <= NumeroColonneRicerca(Archivio); ++k) {
    const int posizione = PosizioneColonna(Archivio, k + 1);
    if (posizione >= 1)
      DrawGrid1->ImpostaLarghezzaColonna(
          k + 1,
          LarghezzaPredefinitaColonna(Archivio->DatiCampi[std::size_t(posizione)].LunghCampo));
  }
}

void TFormRicer::OttimizzaColonne(bool comando) {
  platform::Griglia& g = *DrawGrid1;
  // Each use of the command switches between measuring with and without the header row; other
  // calls keep the last choice.
  if (comando) OttimizzaConIntestazione = !OttimizzaConIntestazione;
  const int prima = OttimizzaConIntestazione ? 1 : 0;
  // At most 600 rows are measured, to bound the time on long results. In a grid of more than 12
  // rows at least the first 10 are included.
  int ultima = std::min(UltimaRigaRisultati(), 600);
  if (g.rowCount() > 12) ultima = std::max(ultima, std::min(10, g.rowCount() - 1));
  const QFontMetrics metrica(g.font());
  // Column 0 is added because the sum of widths below includes it.
  const int cliente = g.viewport()->width() + g.LarghezzaColonna(0);
  int somma = 0;
  QList<QString> testi;
  for (int c = 0; c < g.columnCount(); ++c) {
    testi.clear();
    for (int r = prima; r <= ultima; ++r) testi << g.Cella(c, r);
    int larghezza = platform::LarghezzaMassimaTesti(metrica, testi);
    // Seven pixels of margin, never under 9 and never over 80% of the space. The inner maximum
    // keeps the upper limit from falling below the lower one, which std::clamp does not allow.
    larghezza = std::clamp(larghezza + 7, 9, std::max(int(cliente * 0.8), 9));
    g.ImpostaLarghezzaColonna(c, larghezza);
    somma += larghezza;
  }
  const int colonne = g.columnCount();
  // Spare space is shared in proportion, counting one pixel per column for the lines. With 1000
  // available, widths 100, 100, 100, 196 give a factor of 1000 / 500 = 2: three columns become 200
  // and the last takes the remaining 399, absorbing the rounding.
  if (colonne > 0 && somma + colonne < cliente) {
    const double fattore = double(cliente) / (somma + colonne);
    int usata = 0;
    for (int c = 0; c + 1 < colonne; ++c) {
      const int larghezza = int(std::lround(g.LarghezzaColonna(c) * fattore));
      g.ImpostaLarghezzaColonna(c, larghezza);
      usata += larghezza;
    }
    g.ImpostaLarghezzaColonna(colonne - 1, std::max(cliente - usata - 1, 9));
  }
}

void TFormRicer::ImpostaColonneFisse(int n) {
  // Needs more columns than are to be frozen, so that at least one can still scroll.
  if (DrawGrid1->columnCount() > n) DrawGrid1->ImpostaFisse(1, n);
}

void TFormRicer::OrdinaRisultati() {
  if (!Archivio) return;
  platform::Griglia& g = *DrawGrid1;
  // The header clicked last wins over the current cell's column.
  const int colonna = ColonnaAttiva >= 0 ? ColonnaAttiva : std::max(g.currentColumn(), 0);
  int modoNumero = 0;
  // Stays 2 for columns without a field; field columns pass 1 when NUMOK is 2 and 0 otherwise.
  int modoData = 2;
  const int posizione = PosizioneColonna(Archivio, colonna);
  if (posizione > 0) {
    modoNumero = Archivio->DatiCampi[std::size_t(posizione)].NUMOK == 1 ? 1 : 0;
    modoData = Archivio->DatiCampi[std::size_t(posizione)].NUMOK == 2 ? 1 : 0;
  } else if (colonna == 0) {
    modoNumero = 1;
  }
  OrdinaGriglia(g, QStringLiteral("Ordina Tabella ") + windowTitle(), windowTitle(), colonna, 0, 1,
                UltimaRigaRisultati(), 1, modoNumero, modoData, false);
  // OrdinaGriglia reports through this shared flag, so it must be read right after the call; if no
  // sort was done the table's state is left alone.
  if (OrdinamentoGrigliaFatto) {
    TabellaOrdinata = true;
    g.viewport()->update();
  }
}

// Replaces the lookup file of row 1's field with the distinct values in its result column. If row
// 2 is shown with a field chosen, that column supplies the comments, row by row.
void TFormRicer::CreaTabellaCampo() {
  RecArchivio* a = Archivio;
  const int posizione = PosizioneCampoRiga(Riga1);
  if (!a || posizione < 1) return;
  if (!ConfermaTradotto(QStringLiteral(
          "Confermi la riscrittura della tabella relativa al campo oggetto della ricerca")))
    return;
  const QString tabella = a->DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
  if (tabella.isEmpty()) return;
  const platform::Griglia& g = *DrawGrid1;
  const int colonna = Riga1.campo->currentIndex() + 1;
  const int colonnaCommento = !Riga2.campo->isHidden() && Riga2.campo->currentIndex() > 0
                                  ? Riga2.campo->currentIndex() + 1
                                  : -1;
  const int ultima = UltimaRigaUsata(g, colonna, colonna);
  QStringList valori, commenti;
  for (int r = 1; r <= ultima; ++r) {
    // Both lists grow together, one entry per row, because ValoriDistintiColonna pairs them by
    // index.
    valori << g.Cella(colonna, r);
    commenti << (colonnaCommento > 0 ? g.Cella(colonnaCommento, r) : QString());
  }
  QStringList v, c;
  for (const auto& [valore, commento] : ValoriDistintiColonna(valori, commenti)) {
    v << valore;
    c << commento;
  }
  const QString file = PercorsoTabella(tabella);
  platform::SalvaRigheTesto(file, RigheFileTabella(v, c));
  ControllaIOScrittura(QStringLiteral("CreaTabellaCampo >>> ") + file);
}

void TFormRicer::AnalisiCampo(bool numerico) {
  RecArchivio* a = Archivio;
  const int posizione = PosizioneCampoRiga(Riga1);
  if (!a || posizione < 1 || posizione > a->Arita) return;
  const platform::Griglia& g = *DrawGrid1;
  const int colonna = Riga1.campo->currentIndex() + 1;
  const int ultima = UltimaRigaUsata(g, colonna, colonna);
  QStringList celle;
  for (int r = 1; r <= ultima; ++r) celle << g.Cella(colonna, r);
  const INF_CAMPI& campo = a->DatiCampi[std::size_t(posizione)];
  // A field with NUMOK 1 gets the numeric analysis even from the generic command; the numeric
  // command forces it on any field.
  const bool numeri = numerico || campo.NUMOK == 1;
  const int codice = numeri ? campo.ARRNM : 30;
  MostraTotaliColonna(QStringLiteral("Analisi dati campo: ") + g.Cella(colonna, 0), codice, numeri,
                      AnalisiValoriColonna(celle, codice, numeri));
}

// Opens the multiple selection on the marked rows. If there are none it marks some for the
// occasion and remembers which, so that leaving without a choice removes those marks only.
void TFormRicer::MostraCatalogo() {
  RecArchivio* a = Archivio;
  if (!a || !a->DAT.GestFotoOk) return;
  platform::Griglia& g = *DrawGrid1;
  bool marcate = false;
  for (int r = 1; r < g.rowCount() && !marcate; ++r) marcate = g.Cella(1, r) == MarcatoreRicerca();
  std::vector<int> aggiunte;
  if (!marcate) {
    // Without marks of the person's own, CheckBox2 takes all results; otherwise they run from the
    // current row to the end.
    const int prima = CheckBox2->isChecked() ? 1 : std::max(g.currentRow(), 1);
    for (int r = prima; r <= NumeroRisultati && r < g.rowCount(); ++r) {
      g.ImpostaCella(1, r, MarcatoreRicerca());
      aggiunte.push_back(r);
    }
  }
  // Has to follow the marking, since the marks are what it passes on to the elements.
  TrasferisciSelezione();
  if (SelezioneMultiplaElenco(a, true)) {
    SceltaConfermata = true;
    accept();
    return;
  }
  // No choice was made: the selection flags set for the catalogue are taken back from all
  // elements.
  ImpostaSelezioneTutti(a->PE, false);
  for (int r : aggiunte) g.ImpostaCella(1, r, QString());
  AggiornaEtichette();
}

void TFormRicer::MostraAlbero() {
  ELEM* e = ElementoRiga(DrawGrid1->currentRow());
  if (!Archivio || !e) return;
  Archivio->PElemtr = e;
  ServiziRicerca().VisualizzaAlbero(Archivio, e);
}

// The index i counts results from 0, not grid rows, so the first result shows number 1. The mark
// column yields an empty text here, because marks are written straight into the cells.
QString TFormRicer::TestoCellaRisultato(int colonna, int i) const {
  if (colonna == 0) return QString::number(i + 1);
  RecArchivio* a = Archivio;
  if (colonna < 2 || !a || i < 0 || i >= int(elementiRighe_.size())) return QString();
  if (colonna - 1 > NumeroColonneRicerca(a)) return QString();
  QString testo = PulisciControlli(
      LeggiCampoElementoPulito(a, elementiRighe_[std::size_t(i)], PosizioneColonna(a, colonna)));
  // A category field shows its number with the category's name.
  if (a->DAT.DecodCatInRicOk) {
    const int tipo = TipoCategoriaCampo(a, PosizioneColonna(a, colonna), false);
    // A negative type means the field is not a category; a blank or zero number leaves the text as
    // read.
    if (tipo >= 0) {
      const int numero = testo.trimmed().isEmpty() ? 0 : NumeroIniziale(testo);
      if (numero > 0) testo = CategoriaConNumero(tipo, numero, 0);
    }
  }
  return testo;
}

void TFormRicer::TrovaInTabella(bool successivo) {
  platform::Griglia& g = *DrawGrid1;
  // The last row is raised to at least 1 so that the range stays valid with an empty table.
  const bool trovato = CercaFraseGriglia(!successivo, g, 1, std::max(UltimaRigaRisultati(), 1));
  TrovatoInTabella = trovato;
  Button_succE->setEnabled(trovato);
}

// Returns the window's own row by reference, so callers change the controls directly. Row 3 is
// tested first because the lowest visible row is the one being filled in.
TFormRicer::RigaCondizione& TFormRicer::RigaPiuBassa() {
  if (!Riga3.campo->isHidden()) return Riga3;
  if (!Riga2.campo->isHidden()) return Riga2;
  return Riga1;
}

void TFormRicer::AssegnaValoreAttivo(bool assegna, bool cerca) {
  const platform::Griglia& g = *DrawGrid1;
  const int colonna = g.currentColumn();
  const int riga = g.currentRow();
  RigaCondizione& r = RigaPiuBassa();
  // The inverse of ColonnaEvidenziata: column 2 selects entry 1. The number and mark columns have
  // no field and leave the choice as it is.
  if (colonna >= 2) r.campo->setCurrentIndex(colonna - 1);
  if (assegna && riga >= 1) r.valore->setEditText(g.Cella(colonna, riga).trimmed());
  AggiornaRigheCondizione();
  if (cerca) AvviaRicerca(true, true, false, true);
}

void TFormRicer::ClicIntestazione(int colonna) {
  // Recorded before the return below, so OrdinaRisultati can also sort by the number or mark
  // column.
  ColonnaAttiva = colonna;
  if (colonna < 2 || !Archivio) return;
  // Keeps the current row but never lands on row 0, the header.
  DrawGrid1->setCurrentCell(std::max(DrawGrid1->currentRow(), 1), colonna);
  RigaPiuBassa().campo->setCurrentIndex(colonna - 1);
  AggiornaRigheCondizione();
}

}  // namespace qo
