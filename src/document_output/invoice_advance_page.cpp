/*
 * Shows the instalments of one invoice in an editable grid and carries them into a due-date book.
 * The window hands over a document with ImpostaDocumento, then MostraAnticipoFatture fills the
 * combo, the labels and the grid from a private copy of it. The rows come either from the list in
 * the header or from CalcolaRate, and from then on the grid's cells are the only place where they
 * live: RiportaScadenze reads them back from there. The book is found by the description in the
 * combo, both for carrying and for viewing.
 */
#include "document_output/invoice_advance_page.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/settings/invoice_advance_setting.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "receivables/due_date_choice.h"
#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"
#include "receivables/due_date_window.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

namespace qo {

namespace {

// Data rows of the grid when the instalments are fewer.
constexpr int kAntRigheDati = 24;
// Colours as stored colour numbers (red in the lowest byte): navy, maroon, red, white.
constexpr int kAntNavy = 0x800000;
constexpr int kAntMarrone = 0x000080;
constexpr int kAntRosso = 0x0000FF;
constexpr int kAntBianco = 0xFFFFFF;

// The payment-terms table: the lookup table of the customers' field 19, else "ScadFat1".
QString AntTabellaScadenze() {
  const RecArchivio* a = ArchivioClienti;
  if (a != nullptr) {
    // The field's position serves as an index into DatiCampi, so it counts only within 1..Arita;
    // any other position, like a blank table name, falls through to the fixed table.
    const int posizione = NumCampoAttivo(a, 19);
    if (posizione >= 1 && posizione <= a->Arita) {
      const QString tabella = a->DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
      if (!tabella.isEmpty()) return NomeBaseTabella(tabella) + QStringLiteral(".tab");
    }
  }
  return QStringLiteral("ScadFat1.tab");
}

// The next "|" field of a list, trimmed, cutting it off the list.
QString AntCampo(QString& lista) {
  return CampoSuccessivo(lista).trimmed();
}

// A blank cell holds no date: the date reader would complete it with the working date.
bool AntLeggiData(const QString& testo, int& g, int& m, int& a) {
  return !testo.trimmed().isEmpty() && LeggiData(testo, g, m, a);
}

QString AntNomeGiorno(const QString& testo) {
  return testo.trimmed().isEmpty() ? QString() : NomeGiornoTesto(testo);
}

}  // namespace

bool AnticipoFattureVisibile(bool unSoloDocumento, int tipo, bool intestatarioMostrato, int modo) {
  return AnticipoFattureOk && unSoloDocumento && tipo == 1 && intestatarioMostrato && modo == 1;
}

// Builds the controls first, then prepares the grid and the button, which need them to exist, and
// connects the signals last, so that setting the initial radio choice starts no handler.
TPaginaAnticipoFatture::TPaginaAnticipoFatture(QWidget* genitore) : QWidget(genitore) {
  using platform::CreaControllo;
  using platform::Elastico;
  using platform::LayoutColonna;
  using platform::LayoutRiga;
  setObjectName(QStringLiteral("TabSheet3"));
  GroupBox1 = new QGroupBox(QStringLiteral(" Scadenze "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox_Scad"));
  auto* etichettaCombo = CreaControllo<QLabel>(GroupBox1, "Label_Scadenzario",
                                               QStringLiteral("Scadenzario da aggiornare"));
  ComboBox1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox1");
  ComboBox1->setMinimumWidth(220);
  auto* etichettaCodice =
      CreaControllo<QLabel>(GroupBox1, "Label_CodScad", QStringLiteral("Codice scadenze"));
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Edit1->setMaximumWidth(100);
  SpeedButton3 = CreaControllo<QPushButton>(GroupBox1, "SpeedButton3", QStringLiteral("..."));
  SpeedButton3->setToolTip(QStringLiteral("Visualizza tabella associata alle scadenze"));
  Label6 = CreaControllo<QLabel>(GroupBox1, "Label6");
  Label7 = CreaControllo<QLabel>(GroupBox1, "Label7");
  Label8 = CreaControllo<QLabel>(GroupBox1, "Label8");
  RadioGroup2 =
      new platform::GruppoRadio(GroupBox1, "RadioGroup2", QStringLiteral(" Calcolo rate "),
                                {QStringLiteral("automatico "), QStringLiteral("manuale")}, 2);
  RadioGroup2->ImpostaItemIndex(0);
  Button3 = CreaControllo<QPushButton>(GroupBox1, "Button3", QStringLiteral("Calcola"));
  StringGrid2 = platform::CreaGriglia(GroupBox1, "StringGrid2", 5, kAntRigheDati + 1, 1);
  StringGrid2->ImpostaModifica(true);
  ImpostaAspettoGriglia(*StringGrid2);
  JvXPButton1 =
      CreaControllo<QPushButton>(GroupBox1, "JvXPButton1", QStringLiteral("Riporta Scadenze"));
  JvXPButton1->setToolTip(
      QStringLiteral("Riporta le scadenze elencate nello scadenzario selezionato"));
  JvXPButton2 = CreaControllo<QPushButton>(GroupBox1, "JvXPButton2", QStringLiteral("Visualizza"));
  JvXPButton2->setToolTip(
      QStringLiteral("Visualizza le scadenze relative allo scadenzario selezionato"));
  GroupBox1->setLayout(LayoutColonna(
      {LayoutRiga({etichettaCombo, ComboBox1, Elastico{}, etichettaCodice, Edit1, SpeedButton3}),
       Label6, LayoutRiga({Label7, Elastico{}, Label8}),
       LayoutRiga({RadioGroup2, Button3, Elastico{}}), StringGrid2,
       LayoutRiga({JvXPButton1, JvXPButton2, Elastico{}})}));
  platform::LayoutFinestra(this, {GroupBox1});
  PreparaGriglia(0);
  AggiornaCalcolo();

  // The painter works out the colours from the column and row at each call and stores nothing. Odd
  // rows are white and even rows take the alternate colour; the paid column shifts the brightness
  // of whichever of the two applies.
  StringGrid2->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int testo = 0;
    if (colonna == ColData) testo = kAntNavy;
    if (colonna == ColImporto) testo = kAntMarrone;
    if (colonna == ColPagato) testo = kAntRosso;
    int sfondo = riga % 2 == 1 ? kAntBianco : ColoreRigheAlterne;
    if (colonna == ColPagato) sfondo = CambiaLuminosita(sfondo, -6);
    DisegnaCellaGriglia(*StringGrid2, colonna, riga, false, riga >= 1 && colonna == ColImporto, a,
                        sfondo, testo, -1);
  };
  StringGrid2->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return TastoGriglia(tasto);
  };
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaCalcolo(); });
  connect(Button3, &QPushButton::clicked, this, [this] { CalcolaRate(); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] { ScegliCodiceScadenzeAnticipo(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { RiportaScadenze(); });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] { MostraScadenzeRegistro(); });
}

// "Calcola" shows only with the second choice, index 1. Choosing a code from the table computes
// the instalments under either choice, because ScegliCodiceScadenzeAnticipo calls CalcolaRate
// itself.
void TPaginaAnticipoFatture::AggiornaCalcolo() {
  Button3->setVisible(RadioGroup2->ItemIndex() == 1);
}

// Takes a copy, so the caller's document may go away or change afterwards. Null leaves an empty
// document and presente_ false, which the other methods test before using the header. The grid and
// the other labels are not touched here: MostraAnticipoFatture has to follow.
void TPaginaAnticipoFatture::ImpostaDocumento(const Documento* doc, const QString& intestatario) {
  presente_ = doc != nullptr;
  doc_ = doc != nullptr ? *doc : Documento{};
  Label6->setText(intestatario);
}

int TPaginaAnticipoFatture::IndiceScadenzario() const {
  return ComboBox1->currentIndex();
}

void TPaginaAnticipoFatture::MostraAnticipoFatture() {
  // The flag is lowered before reading, so later showings keep the combo and its choice until
  // SegnaScadenzariDaRicaricare raises it again.
  if (scadenzariDaRicaricare_) {
    scadenzariDaRicaricare_ = false;
    CaricaScadenzari();
    ComboBox1->clear();
    for (const CodS& s : std::as_const(ElencoScadenzari)) ComboBox1->addItem(s.Descr);
    const int ricordato = StampaDocScelta;
    // A remembered position counts only if the list still has it: 5 with three books selects 0,
    // and with no book at all the index becomes -1.
    ComboBox1->setCurrentIndex(ricordato >= 0 && ricordato < ComboBox1->count() ? ricordato
                               : ComboBox1->count() > 0                         ? 0
                                                                                : -1);
    scadenzariCaricati_ = true;
  }
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  Edit1->setText(!presente_ || t.COPASC9 == 0 ? QString() : QString::number(t.COPASC9));
  if (presente_) {
    Label7->setText(QStringLiteral("Fattura N° ") + NumeroDocStampa(t) + QStringLiteral(" del ") +
                    FormattaData(t.DGG, t.DMM, t.DAA));
    Label8->setText(QStringLiteral("Totale Fattura ") + ImportoStd(t.TOT_FATTURA));
  } else {
    Label7->clear();
    Label8->clear();
  }
  // Each showing fills the grid again from the header, so edits made in the cells do not outlast
  // it.
  CaricaRateDocumento();
}

// Keeps at least 24 data rows below the titles, leaving empty rows to type in: 3 instalments give
// 25 rows in all, 30 give 31. Callers fill the cells afterwards, because the old contents are
// emptied here.
void TPaginaAnticipoFatture::PreparaGriglia(int righe) {
  platform::AggiornamentoGriglia blocco(*StringGrid2);
  StringGrid2->setRowCount(std::max(kAntRigheDati, righe) + 1);
  StringGrid2->Modello().ImpostaRiga(0, {QStringLiteral("Rata"), QString(), QStringLiteral("Data"),
                                         QStringLiteral("Importo"), QStringLiteral("P")});
  StringGrid2->Modello().Svuota(1, 1);
}

void TPaginaAnticipoFatture::CaricaRateDocumento() {
  // The list starts with the number of instalments, followed by pairs of date and amount:
  // "2|d1|a1|d2|a2|" fills rows 1 and 2. It is a local copy, since AntCampo cuts off each field it
  // returns.
  QString lista = presente_ ? doc_.Testata.REC.sScadDoc : QString();
  // A negative count is raised to 0, which leaves the grid empty.
  const int numero = std::max(0, ConvertiIntero(AntCampo(lista)));
  PreparaGriglia(numero);
  {
    platform::AggiornamentoGriglia blocco(*StringGrid2);
    // Stops at the count or at the end of the list, whichever comes first: a count of 3 with two
    // pairs fills two rows.
    for (int r = 1; r <= numero && !lista.trimmed().isEmpty(); ++r) {
      StringGrid2->ImpostaCella(ColData, r, AntCampo(lista));
      StringGrid2->ImpostaCella(ColImporto, r, AntCampo(lista));
    }
  }
  NumeraRate();
}

// Numbers every data row, filled or not, and derives the weekday from the date cell. It therefore
// has to run after the dates are in place.
void TPaginaAnticipoFatture::NumeraRate() {
  platform::AggiornamentoGriglia blocco(*StringGrid2);
  for (int r = 1; r < StringGrid2->rowCount(); ++r) {
    StringGrid2->ImpostaCella(ColRata, r, InteroInTesto(r));
    StringGrid2->ImpostaCella(ColGiorno, r, AntNomeGiorno(StringGrid2->Cella(ColData, r)));
  }
}

// Replaces the whole grid with the computed instalments. CalcolaScadenze gives back the dates in
// one text separated by blanks, a single amount text for all rows, and their number. With no
// document the number stays 0 and the grid is only emptied.
void TPaginaAnticipoFatture::CalcolaRate() {
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  bool ok = false;
  // A text that is not an integer counts as code 0.
  const int codice = Edit1->text().trimmed().toInt(&ok);
  QString date;
  QString rata;
  int numero = 0;
  if (presente_)
    CalcolaScadenze(t.DGG, t.DMM, t.DAA, ok ? codice : 0, t.TOT_FATTURA, false, date, rata, numero);
  PreparaGriglia(numero);
  // The amount is read back from its formatted text, so the remainder for the last row allows for
  // rounding. With a total of 100 and three instalments of 33.33, the last becomes 100 - 2 * 33.33
  // = 33.34.
  const double importoRata = ConvertiReale(rata, CodFormatoImporti);
  {
    platform::AggiornamentoGriglia blocco(*StringGrid2);
    for (int r = 1; r <= numero; ++r) {
      date = date.trimmed();
      // Takes the first date off the text: "d1 d2 d3" yields d1 and leaves "d2 d3". With no blank
      // left the rest is the last date, and the next round ends the loop if the count promised
      // more.
      const qsizetype spazio = date.indexOf(QLatin1Char(' '));
      const QString data = spazio < 0 ? date : date.left(spazio);
      date = spazio < 0 ? QString() : date.mid(spazio + 1);
      if (data.isEmpty()) break;
      StringGrid2->ImpostaCella(ColData, r, data);
      // The last instalment takes what the others leave of the total, so that the rows add up.
      StringGrid2->ImpostaCella(
          ColImporto, r, r < numero ? rata : ImportoStd(t.TOT_FATTURA - (r - 1) * importoRata));
      StringGrid2->ImpostaCella(ColPagato, r, QString());
    }
  }
  NumeraRate();
}

void TPaginaAnticipoFatture::ScegliCodiceScadenzeAnticipo() {
  QString scelto;
  ScegliDaTabella(QStringLiteral("Codice Scadenze"), QString(), AntTabellaScadenze(), scelto, -1,
                  true, true, true, Edit1->text());
  // The global tells whether the choice was confirmed. If not, the code and the instalments on
  // show stay as they were.
  if (!TabellaConfermata) return;
  Edit1->setText(scelto);
  CalcolaRate();
}

// Compares descriptions without regard to case; of two books with the same description the first
// in the list is taken. On failure both results are cleared, so that no earlier book stays in
// them.
bool TPaginaAnticipoFatture::RegistroScelto(QString& codice, QString& descrizione) const {
  const QString cercata = ComboBox1->currentText().toUpper();
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    if (s.Descr.toUpper() != cercata) continue;
    codice = InteroQuattroCifre(s.Codice);
    descrizione = s.Descr;
    return true;
  }
  codice.clear();
  descrizione.clear();
  MostraErrore(QStringLiteral("Scadenzario non definito"));
  return false;
}

// Works in two steps: first it gathers the rows with a readable date, then it writes them one at a
// time. The number of instalments must be known before the first is written, because each carries
// its position and the total.
void TPaginaAnticipoFatture::RiportaScadenze() {
  // Ends the editing of a cell, so that what is still being typed is read with the rest.
  StringGrid2->ConcludiModifica();
  if (!presente_) return;
  struct RigaData {
    int riga, g, m, a;
  };
  std::vector<RigaData> datate;
  for (int r = 1; r < StringGrid2->rowCount(); ++r) {
    int g = 0, m = 0, a = 0;
    if (AntLeggiData(StringGrid2->Cella(ColData, r), g, m, a)) datate.push_back({r, g, m, a});
  }
  if (datate.empty()) return;
  // The book chosen by its description: the same book that "Visualizza" shows (the combo's
  // position is no book number once a book in the middle of the list was removed).
  QString codiceTesto, descrizione;
  if (!RegistroScelto(codiceTesto, descrizione)) return;
  const int scadenzario = ConvertiIntero(codiceTesto);
  const Rec_TestFatt2v& t = doc_.Testata.REC;
  // A credit note enters the book with the sign turned: 100 becomes -100.
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  // The collection date is passed only when the invoice is marked TrasfIncass; otherwise 0 stands
  // for none.
  const int incasso = t.TrasfIncass ? CodificaDataValida(t.IncG, t.IncM, t.IncA) : 0;
  const QString nome = NomeIntestatarioDoc(t);
  const QString titolo = TitoloDocNumero(t, doc_.Numero, doc_.Bollettario);
  // Counts every dated row, including one whose amount later fails to read. With three dated rows
  // and the second unreadable, the others go in as 1 of 3 and 3 of 3.
  const int conta = int(datate.size());
  int riportate = 0;
  for (int i = 0; i < conta; ++i) {
    const RigaData& d = datate[std::size_t(i)];
    const QString testo = StringGrid2->Cella(ColImporto, d.riga);
    double importo = 0.0;
    if (!ConvertiNumero(testo, importo, CodFormatoScadenze)) {
      // An amount that does not read is not carried as 0: the row stays out of the book.
      ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
      continue;
    }
    const bool pagato = TestoIndicaPagato(StringGrid2->Cella(ColPagato, d.riga));
    // A failed write ends the run at that instalment. The ones before it are not taken back, so
    // the message names the first missing one and how many were registered.
    if (!RiportaScadenzaDocumento(nome, titolo, QString(), incasso, conta, i + 1, scadenzario,
                                  pagato, false, d.g, d.m, d.a, t.DGG, t.DMM, t.DAA,
                                  segno * importo, QString())) {
      MostraErrore(QStringLiteral("Le scadenze non sono state riportate nello scadenzario \"") +
                   descrizione + QStringLiteral("\": la rata ") + QString::number(i + 1) +
                   QLatin1Char('/') + QString::number(conta) +
                   QStringLiteral(" e le seguenti non sono state registrate (") +
                   QString::number(riportate) + QStringLiteral(" rate registrate)"));
      return;
    }
    ++riportate;
  }
  if (riportate > 0) MostraTesto(QStringLiteral("Le Scadenze sono state riportate"));
}

// The book is made the current one first, because the calls for lock, loading and release take no
// book of their own. Without the lock nothing is loaded or shown; with it, the release follows
// once MostraScadenze has returned.
void TPaginaAnticipoFatture::MostraScadenzeRegistro() {
  QString codice, descrizione;
  if (!RegistroScelto(codice, descrizione)) return;
  CodS s;
  s.Codice = ConvertiIntero(codice);
  s.Descr = descrizione;
  ImpostaScadenzarioCorrente(s);
  if (!BloccaScadenzario()) return;
  CaricaScadenze();
  MostraScadenze(true, false, QStringLiteral("scadenze\\in_scadenza.html"));
  SbloccaScadenzario();
}

// Returns true only for an Enter handled here. Tab gets the same re-formatting but returns false,
// which leaves the move to the grid.
bool TPaginaAnticipoFatture::TastoGriglia(int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  const int riga = StringGrid2->currentRow();
  const int colonna = StringGrid2->currentColumn();
  if (riga < 1 || colonna < 0) return false;
  if (colonna == ColData) {
    // A blank cell stays blank: passing through an empty row makes no instalment of it.
    const QString data = ControllaDataSePiena(StringGrid2->Cella(ColData, riga));
    StringGrid2->ImpostaCella(ColData, riga, data);
    StringGrid2->ImpostaCella(ColGiorno, riga, AntNomeGiorno(data));
  } else if (colonna == ColImporto) {
    QString importo;
    RiformattaNumeroAvvisa(StringGrid2->Cella(ColImporto, riga), CodFormatoScadenze, importo);
    StringGrid2->ImpostaCella(ColImporto, riga, importo);
  }
  if (!invio) return false;
  // Enter in "Data" goes to "Importo" on the same row; Enter in "Importo" or "P" goes to "Data" on
  // the next one. On the last row it moves right instead, and in the last column it stays.
  if (colonna > ColData && riga + 1 < StringGrid2->rowCount())
    StringGrid2->setCurrentCell(riga + 1, ColData);
  else if (colonna + 1 < StringGrid2->columnCount())
    StringGrid2->setCurrentCell(riga, colonna + 1);
  return true;
}

// "Importo" takes what the percentages and their rounding leave, but at least 20. A width of 500
// gives 60, 60, 150 and 35, and 195 for the amount. With no width yet nothing is set.
void TPaginaAnticipoFatture::LarghezzeColonne() {
  const int larghezza = StringGrid2->viewport()->width();
  if (larghezza <= 0) return;
  const int c0 = larghezza * 12 / 100;
  const int c1 = larghezza * 12 / 100;
  const int c2 = larghezza * 30 / 100;
  const int c4 = larghezza * 7 / 100;
  StringGrid2->ImpostaLarghezzaColonna(ColRata, c0);
  StringGrid2->ImpostaLarghezzaColonna(ColGiorno, c1);
  StringGrid2->ImpostaLarghezzaColonna(ColData, c2);
  StringGrid2->ImpostaLarghezzaColonna(ColPagato, c4);
  StringGrid2->ImpostaLarghezzaColonna(ColImporto, std::max(20, larghezza - c0 - c1 - c2 - c4));
}

void TPaginaAnticipoFatture::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  LarghezzeColonne();
}

// Sets the widths again on showing, since a resize that found no viewport width has set none.
void TPaginaAnticipoFatture::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  LarghezzeColonne();
}

}  // namespace qo
