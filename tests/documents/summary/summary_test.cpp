// The document summary on a book of invoices and delivery notes saved through the store: the
// options select what they say, the columns show the header values, the totals equal the sums
// of the stored headers (read back from the store here), and the window, opened as the main
// window's command opens it, shows the rows, opens a row's document and refreshes.

#include "../store_test_support.h"
#include "../test_registries.h"
#include "document_cancel/document_deletion.h"
#include "document_output/document_output.h"
#include "document_output/transfer/document_transfer.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_checks.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_commissions.h"
#include "document_summaries/summary_marks.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_options_window.h"
#include "document_summaries/summary_register_page.h"
#include "document_summaries/summary_rows.h"
#include "document_summaries/summary_settings.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/import/received_invoice_data.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/defaults/default_layouts.h"
#include "receivables/riba_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"
#include "shell/service_installation.h"
#include "summary_registries.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace qo {
namespace {

// The invoices of 2024: number, date, party, VAT lines, non-taxable amount, credit note,
// collected (TrasfIncass), amount collected, output bits (1 printed, 2 PDF, 4 mail, 8 pec).
struct FatturaRiepilogo {
  int numero;
  int giorno, mese;
  int cliente;
  const char* nome;
  double imponibile1, aliquota1, imponibile2, aliquota2, nonSoggetto;
  bool notaCredito;
  bool incassata;
  double incassato;
  int uscita;
};

const FatturaRiepilogo kFattureRiepilogo[] = {
    {1, 10, 1, 101, "Ferramenta Rossi Snc", 100, 22, 0, 0, 0, false, true, 122, 1},
    {2, 5, 2, 102, "Vernici Bianchi Srl", 200, 22, 0, 0, 0, false, false, 50, 1 | 4},
    {3, 15, 6, 101, "Ferramenta Rossi Snc", 50, 22, 0, 0, 0, true, false, 0, 0},
    {4, 20, 7, 103, "Idraulica Neri Spa", 100, 22, 50, 10, 15, false, false, 0, 8},
};

Documento DocumentoRiepilogo(int tipo, const FatturaRiepilogo& f) {
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = 2024;
  doc.Numero = f.numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = f.cliente;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = tipo == 1 ? QStringLiteral("Fattura") : QStringLiteral("DdT");
  t.NOMECLIFATT = f.cliente;
  t.NUM_FATT = f.numero;
  t.ALFN_FATT2 = QString::number(f.numero);
  t.DGG = static_cast<std::uint16_t>(f.giorno);
  t.DMM = static_cast<std::uint16_t>(f.mese);
  t.DAA = 2024;
  t.DestFattNom1 = QString::fromUtf8(f.nome);
  t.TOTALI_IMP[1] = f.imponibile1;
  t.ALQ_IVA[1] = f.aliquota1;
  t.TOTALI_IMP[2] = f.imponibile2;
  t.ALQ_IVA[2] = f.aliquota2;
  t.TOT_NON_SOGG = f.nonSoggetto;
  t.TOT_IMPONIBILE = f.imponibile1 + f.imponibile2;
  t.TOT_IMPOSTA = std::round((f.imponibile1 * f.aliquota1 + f.imponibile2 * f.aliquota2)) / 100.0;
  t.TOT_FATTURA = t.TOT_IMPONIBILE + t.TOT_IMPOSTA + f.nonSoggetto;
  t.NotaCreditoOk = f.notaCredito;
  t.TrasfIncass = f.incassata;
  t.ImpIncasso = f.incassato;
  if (f.incassato != 0) {
    t.TipoIncasso = QStringLiteral("Bonifico");
    t.IncG = 20;
    t.IncM = static_cast<std::uint16_t>(f.mese);
    t.IncA = 2024;
  }
  t.StampatoDoc3 = static_cast<std::uint8_t>(f.uscita);
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("ART-%1").arg(f.numero);
  riga.DSCR = QStringLiteral("Articolo %1").arg(f.numero);
  riga.QTA1 = 1;
  riga.PRZ = f.imponibile1;
  riga.IVA3 = 22;
  doc.Righe.Accoda(riga);
  return doc;
}

class RiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AnnoAttivo = 2024;
    SommaIvaEsenteOk = false;
    FasiLavorazione = 0;
    GestioneRitenuta = false;
    OrdineRiepilogo = 0;
    IntervalloRiepilogo = 0;
    test::CreaRegistriRiepilogo();
    if (HasFatalFailure()) return;
    for (const int tipo : {1, 2}) {
      Documento archivio = test::DocArchivio(tipo);
      CreaArchivioVuoto(archivio);
      for (const FatturaRiepilogo& f : kFattureRiepilogo) SalvaDocumento(tipo, f);
      archivio.Numero = 4;
      ASSERT_TRUE(ScriviUltimoNumero(archivio));
    }
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  static void SalvaDocumento(int tipo, const FatturaRiepilogo& f) {
    Documento doc = DocumentoRiepilogo(tipo, f);
    ASSERT_TRUE(ScriviDocumento(doc, true, true));
    ASSERT_EQ(doc.Numero, f.numero);
  }

  // The selection of the whole year 2024, series A.
  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }

  static std::set<int> Numeri(const std::vector<RigaRiepilogo>& righe) {
    std::set<int> numeri;
    for (const RigaRiepilogo& r : righe) numeri.insert(r.Numero);
    return numeri;
  }
};

TEST_F(RiepilogoTest, LeOpzioniSelezionanoIDocumentiCheDicono) {
  struct Caso {
    const char* nome;
    std::function<void(SceltaRiepilogo&, OpzioniRiepilogo&)> imposta;
    std::set<int> attesi;
  };
  const Caso casi[] = {
      {"tutto l'anno", [](SceltaRiepilogo&, OpzioniRiepilogo&) {}, {1, 2, 3, 4}},
      {"numeri 2-3",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) {
         s.DaNumero = 2;
         s.ANumero = 3;
       },
       {2, 3}},
      {"febbraio-giugno",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) {
         s.DaData = CodificaData31(1, 2, 2024);
         s.AData = CodificaData31(30, 6, 2024);
       },
       {2, 3}},
      {"cliente 101", [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.CodiceCliFor = 101; }, {1, 3}},
      {"incassati", [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.Incassati = 1; }, {1}},
      {"non incassati", [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.Incassati = 2; }, {2, 3, 4}},
      {"stampati", [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.Stampati = 1; }, {1, 2}},
      {"inviati per mail", [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.Mail = 1; }, {2}},
      {"non inviati tramite pec",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.Pec = 2; },
       {1, 2, 3}},
      {"solo note di credito",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.NoteCredito = 1; },
       {3}},
      {"senza note di credito",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.NoteCredito = 2; },
       {1, 2, 4}},
      {"testo ROSSI",
       [](SceltaRiepilogo& s, OpzioniRiepilogo&) { s.TestoRicerca = QStringLiteral("ROSSI"); },
       {1, 3}},
      {"NON incassati nel 2024",
       [](SceltaRiepilogo&, OpzioniRiepilogo& o) {
         o.FiltroDataIncasso = 2;
         o.DataIncassoDa = CodificaData31(1, 1, 1980);
         o.DataIncassoA = CodificaData31(31, 12, 2024);
       },
       {2, 3, 4}},
      {"incassati in febbraio",
       [](SceltaRiepilogo&, OpzioniRiepilogo& o) {
         o.FiltroDataIncasso = 1;
         o.DataIncassoDa = CodificaData31(1, 2, 2024);
         o.DataIncassoA = CodificaData31(29, 2, 2024);
       },
       {2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    SceltaRiepilogo s = TuttoIlAnno();
    OpzioniRiepilogo o;
    c.imposta(s, o);
    const RisultatoCaricamento esito = CaricaRiepilogo(1, RiepilogoDocumenti, s, o);
    EXPECT_EQ(Numeri(esito.righe), c.attesi);
    EXPECT_TRUE(esito.avvisi.isEmpty()) << esito.avvisi.join(u'\n').toStdString();
  }
  // A period with no documents gives an empty list and no message.
  SceltaRiepilogo vuoto = TuttoIlAnno();
  vuoto.DaData = CodificaData31(1, 9, 2024);
  vuoto.AData = CodificaData31(30, 9, 2024);
  const RisultatoCaricamento nulla =
      CaricaRiepilogo(1, RiepilogoDocumenti, vuoto, OpzioniRiepilogo());
  EXPECT_TRUE(nulla.righe.empty());
  EXPECT_FALSE(nulla.documentiTrovati);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(RiepilogoTest, LeColonneDipendonoDalTipo) {
  const SchemaColonneRiep fatture = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  EXPECT_EQ(fatture.Posizione(ColonnaRiep::Progr), 1);
  EXPECT_EQ(fatture.Posizione(ColonnaRiep::Trasferito), 0);
  EXPECT_GT(fatture.Posizione(ColonnaRiep::StatoFE), 0);
  EXPECT_TRUE(fatture.Intestazioni.contains(QStringLiteral("da Incassare")));
  EXPECT_TRUE(fatture.Intestazioni.contains(QStringLiteral("Tax 4")));
  EXPECT_EQ(fatture.Intestazioni[fatture.Posizione(ColonnaRiep::Segno1)], QStringLiteral("Inc"));

  const SchemaColonneRiep ddtAcquisto = ImpostaColonneRiepilogo(6, RiepilogoDocumenti, false);
  EXPECT_EQ(ddtAcquisto.Intestazioni[ddtAcquisto.Posizione(ColonnaRiep::Numero)],
            QStringLiteral("Ddt"));
  EXPECT_EQ(ddtAcquisto.Intestazioni[ddtAcquisto.Posizione(ColonnaRiep::Segno1)],
            QStringLiteral("Tr"));
  EXPECT_EQ(ddtAcquisto.Intestazioni[ddtAcquisto.Posizione(ColonnaRiep::Segno2)],
            QStringLiteral("Cnt"));
  EXPECT_TRUE(ddtAcquisto.Intestazioni.contains(QStringLiteral("Data Rif.")));
  EXPECT_GT(ddtAcquisto.Posizione(ColonnaRiep::Trasferito), 0);
  EXPECT_EQ(ddtAcquisto.Posizione(ColonnaRiep::StatoFE), 0);
  EXPECT_EQ(ddtAcquisto.Posizione(ColonnaRiep::FE), 0);

  const SchemaColonneRiep perIva = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, true);
  EXPECT_GT(perIva.Posizione(ColonnaRiep::Iva), 0);
  EXPECT_EQ(perIva.Posizione(ColonnaRiep::Iva1), 0);
}

TEST_F(RiepilogoTest, IValoriDellaRigaSonoQuelliDellaTestata) {
  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  ASSERT_EQ(esito.righe.size(), 4u);
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  const auto cella = [&](int numero, ColonnaRiep k) {
    for (const RigaRiepilogo& r : esito.righe)
      if (r.Numero == numero) return TestoCellaRiepilogo(c, k, r);
    return QStringLiteral("?");
  };
  EXPECT_EQ(cella(1, ColonnaRiep::Data), QStringLiteral("10/01/2024"));
  EXPECT_EQ(cella(1, ColonnaRiep::Nome), QStringLiteral("Ferramenta Rossi Snc"));
  EXPECT_EQ(cella(1, ColonnaRiep::Totale), QStringLiteral("122,00"));
  EXPECT_EQ(cella(1, ColonnaRiep::Segno1), QStringLiteral("Inc"));
  EXPECT_EQ(cella(1, ColonnaRiep::Uscita), QStringLiteral("st"));
  EXPECT_EQ(cella(2, ColonnaRiep::Uscita), QStringLiteral("st @"));
  EXPECT_EQ(cella(2, ColonnaRiep::Segno1), QString());
  EXPECT_EQ(cella(2, ColonnaRiep::Incassato), QStringLiteral("50,00"));
  EXPECT_EQ(cella(2, ColonnaRiep::Residuo), QStringLiteral("194,00"));
  EXPECT_EQ(cella(2, ColonnaRiep::Bollettario), QStringLiteral("A"));
  // A credit note shows negative amounts; the stored VAT lines keep their sign.
  EXPECT_EQ(cella(3, ColonnaRiep::Imponibile), QStringLiteral("-50,00"));
  EXPECT_EQ(cella(3, ColonnaRiep::Imposta), QStringLiteral("-11,00"));
  EXPECT_EQ(cella(3, ColonnaRiep::Totale), QStringLiteral("-61,00"));
  EXPECT_EQ(cella(3, ColonnaRiep::Residuo), QStringLiteral("-61,00"));
  EXPECT_EQ(cella(3, ColonnaRiep::Imp1), QStringLiteral("50,00"));
  EXPECT_EQ(cella(4, ColonnaRiep::Imp2), QStringLiteral("50,00"));
  EXPECT_EQ(cella(4, ColonnaRiep::Uscita), QStringLiteral("pec"));
}

TEST_F(RiepilogoTest, ITotaliSonoLeSommeDelleTestateSalvate) {
  // Worked by hand: one collected invoice of 122 and one of 244 with 50 on account.
  SceltaRiepilogo dueFatture = TuttoIlAnno();
  dueFatture.ANumero = 2;
  RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, dueFatture, OpzioniRiepilogo());
  SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  TotaliRiepilogo t = CalcolaTotali(c, esito.righe);
  EXPECT_EQ(TestoEtichettaTotali(t, QStringLiteral("Label8")), QStringLiteral("122,00"));
  EXPECT_EQ(TestoEtichettaTotali(t, QStringLiteral("Label11")), QStringLiteral("194,00"));
  EXPECT_EQ(TestoEtichettaTotali(t, QStringLiteral("Label20")), QStringLiteral("50,00"));
  EXPECT_EQ(TestoEtichettaTotali(t, QStringLiteral("Label14")), QStringLiteral("366,00"));
  EXPECT_EQ(
      RigaTotali(c, t),
      QStringLiteral("Totali: (2 doc)         Imp  300,00         IVA  66,00         Tot  366,00"));

  // The whole year against the headers read back from the store.
  esito = CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  t = CalcolaTotali(c, esito.righe);
  double imponibile = 0, imposta = 0, totale = 0;
  for (const FatturaRiepilogo& f : kFattureRiepilogo) {
    const std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, f.numero);
    ASSERT_TRUE(doc.has_value());
    const Rec_TestFatt2v& h = doc->Testata.REC;
    const double s = h.NotaCreditoOk ? -1 : 1;
    imponibile += s * h.TOT_IMPONIBILE;
    imposta += s * h.TOT_IMPOSTA;
    totale += s * h.TOT_FATTURA;
  }
  EXPECT_NEAR(t.IM + t.IU, imponibile, 0.001);
  EXPECT_NEAR(t.TM + t.TU, imposta, 0.001);
  EXPECT_NEAR(t.DM + t.DU, totale, 0.001);
  EXPECT_EQ(t.Documenti, 4);
  // Per month: January 122, February 244, June -61, July 192.
  EXPECT_NEAR(t.Mesi[2][1], 122, 0.001);
  EXPECT_NEAR(t.Mesi[2][6], -61, 0.001);
  EXPECT_NEAR(t.Mesi[2][7], 192, 0.001);
  // The analysis by quarter: partial, cumulative (the last quarter is the year's total) and
  // mean (the year's total over four).
  AnalisiRiepilogo a = CalcolaAnalisi(t, 1, 0);
  EXPECT_EQ(a.Intestazioni,
            (QStringList{QString::fromUtf8("I° Trim."), QString::fromUtf8("II° Trim."),
                         QString::fromUtf8("III° Trim."), QString::fromUtf8("IV° Trim.")}));
  EXPECT_EQ(a.Valori[2], (QStringList{QStringLiteral("366,00"), QStringLiteral("-61,00"),
                                      QStringLiteral("192,00"), QString()}));
  a = CalcolaAnalisi(t, 1, 2);
  EXPECT_EQ(a.Valori[2][3], QStringLiteral("497,00"));
  a = CalcolaAnalisi(t, 1, 1);
  EXPECT_EQ(a.Valori[2][3], QStringLiteral("124,25"));
  a = CalcolaAnalisi(t, 0, 0);
  ASSERT_EQ(a.Intestazioni.size(), 12);
  EXPECT_EQ(a.Valori[0][6], QStringLiteral("150,00"));  // July: 100 + 50 taxable
  // The running residue follows the rows: 0, 194, -61, 192.
  EXPECT_NEAR(esito.righe.back().Progressivo, 0 + 194 - 61 + 192, 0.001);
}

TEST_F(RiepilogoTest, UnaRigaPerAliquotaEIlRiepilogoCresceConLeRighe) {
  OpzioniRiepilogo o;
  o.RiepIvaOk = true;
  SceltaRiepilogo s = TuttoIlAnno();
  s.DaNumero = s.ANumero = 4;
  const RisultatoCaricamento esito = CaricaRiepilogo(1, RiepilogoDocumenti, s, o);
  // Two VAT lines and a non-taxable amount give three rows: 100 at 22%, 50 at 10%, 15.
  ASSERT_EQ(esito.righe.size(), 3u);
  EXPECT_NEAR(esito.righe[0].Totale, 122, 1e-9);
  EXPECT_NEAR(esito.righe[1].Imposta, 5, 1e-9);
  EXPECT_NEAR(esito.righe[2].Totale, 15, 1e-9);
  EXPECT_NEAR(esito.righe[2].Imponibile, 0, 1e-9);

  // 60 more invoices of two VAT lines each: 120 rows from 60 documents, all in the grid and
  // in the totals (the grid is sized by the rows, not by the documents).
  for (int n = 5; n <= 64; ++n) {
    FatturaRiepilogo f{n, 1 + n % 28, 3, 200 + n, "Cliente", 10, 22, 10, 10, 0, false, false, 0, 0};
    SalvaDocumento(1, f);
  }
  s = TuttoIlAnno();
  s.DaNumero = 5;
  OpzioniRiep = o;
  TFormRiepil finestra(1, RiepilogoDocumenti, s);
  finestra.CaricaERiepiloga();
  EXPECT_EQ(finestra.Righe().size(), 120u);
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  ASSERT_NE(griglia, nullptr);
  EXPECT_EQ(griglia->rowCount(), 121);
  EXPECT_EQ(finestra.Totali().Documenti, 120);
  // 60 x (12,20 + 11,00)
  EXPECT_NEAR(finestra.Totali().DU + finestra.Totali().DM, 60 * 23.2, 0.001);
  const int colTotale = finestra.Colonne().Posizione(ColonnaRiep::Totale);
  EXPECT_EQ(griglia->Cella(colTotale, 120), QStringLiteral("11,00"));
}

TEST_F(RiepilogoTest, UnLibroIlleggibileLoDiceConTipoSerieEAnno) {
  // The headers of the invoices of 2024 are gone (a folder where the file was): the keys
  // still list the documents.
  const QString tst = NomeFileDoc(test::DocArchivio(1), QStringLiteral("TST"), false);
  ASSERT_TRUE(QFile::remove(tst));
  ASSERT_TRUE(QDir().mkdir(tst));
  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  EXPECT_TRUE(esito.righe.empty());
  ASSERT_EQ(esito.avvisi.size(), 1);
  EXPECT_TRUE(esito.avvisi[0].contains(TitoloArchivioDoc(1)));
  EXPECT_TRUE(esito.avvisi[0].contains(QStringLiteral("bollettario A")));
  EXPECT_TRUE(esito.avvisi[0].contains(QStringLiteral("2024")));
}

// The books come in the order of the series letters chosen, each year in turn, and the
// documents of a book by number; a listed document whose header lies past the end of its
// file is left out and told, naming the book.
TEST_F(RiepilogoTest, ILibriSeguonoLeLettereEGliAnniELeTestateMancantiSiDicono) {
  const std::pair<int, int> libri[] = {{2, 2023}, {2, 2024}, {0, 2023}};  // C 2023, C 2024, A 2023
  for (const auto& [serie, anno] : libri) {
    Documento archivio = test::DocArchivio(1);
    archivio.Anno = anno;
    archivio.Bollettario = serie;
    CreaArchivioVuoto(archivio);
    for (const FatturaRiepilogo& f : kFattureRiepilogo) {
      Documento doc = DocumentoRiepilogo(1, f);
      doc.Anno = anno;
      doc.Bollettario = serie;
      doc.Testata.REC.DAA = static_cast<std::uint16_t>(anno);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
  }
  // The last header of C 2023 is cut from its file.
  {
    Documento archivio = test::DocArchivio(1);
    archivio.Anno = 2023;
    archivio.Bollettario = 2;
    QFile tst(NomeFileDoc(archivio, QStringLiteral("TST"), false));
    ASSERT_TRUE(tst.resize(tst.size() - DimRecTestataDoc));
  }
  SceltaRiepilogo s;
  s.AnnoDa = 2023;
  s.AnnoA = 2024;
  s.Bollettari = QStringLiteral("AC");
  const RisultatoCaricamento esito = CaricaRiepilogo(1, RiepilogoDocumenti, s, OpzioniRiepilogo());
  std::vector<std::tuple<int, int, int>> ordine;
  for (const RigaRiepilogo& r : esito.righe) ordine.emplace_back(r.Bollettario, r.Anno, r.Numero);
  const std::vector<std::tuple<int, int, int>> atteso = {
      {0, 2023, 1}, {0, 2023, 2}, {0, 2023, 3}, {0, 2023, 4}, {0, 2024, 1}, {0, 2024, 2},
      {0, 2024, 3}, {0, 2024, 4}, {2, 2023, 1}, {2, 2023, 2}, {2, 2023, 3}, {2, 2024, 1},
      {2, 2024, 2}, {2, 2024, 3}, {2, 2024, 4}};
  EXPECT_EQ(ordine, atteso);
  ASSERT_EQ(esito.avvisi.size(), 1) << esito.avvisi.join(u'\n').toStdString();
  EXPECT_TRUE(esito.avvisi[0].startsWith(QStringLiteral("1 testate non leggibili")));
  EXPECT_TRUE(esito.avvisi[0].contains(QStringLiteral("bollettario C, anno 2023")));
  // A text filter reads the same headers: the names of the kept rows are whole.
  s.TestoRicerca = QStringLiteral("rossi");
  const RisultatoCaricamento rossi = CaricaRiepilogo(1, RiepilogoDocumenti, s, OpzioniRiepilogo());
  ASSERT_EQ(rossi.righe.size(), 8u);
  for (const RigaRiepilogo& r : rossi.righe) {
    EXPECT_EQ(r.Nome, QStringLiteral("Ferramenta Rossi Snc"));
    EXPECT_EQ(r.NomeDoc, QStringLiteral("Fattura"));
  }
}

TEST_F(RiepilogoTest, UnIntervalloErratoTieneApertaLaFinestra) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Intervallo = 2;
  d.DaData = QDate(2024, 6, 30);
  d.AData = QDate(2024, 2, 1);
  SceltaRiepilogo s;
  OpzioniRiepilogo o;
  EXPECT_EQ(ConcludiSceltaRiepilogo(d, s, o), QStringLiteral("Intervallo errato"));

  TFormRiepDt finestra(d);
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  EXPECT_NE(finestra.result(), QDialog::Accepted);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Intervallo errato")));
  // Mended, it is confirmed with the dates of the two pickers.
  test::Controllo<QDateEdit>(finestra, QStringLiteral("DateTimePicker2"))
      ->setDate(QDate(2024, 7, 31));
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  EXPECT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().DaData, CodificaData31(30, 6, 2024));
  EXPECT_EQ(finestra.Scelta().AData, CodificaData31(31, 7, 2024));
  EXPECT_EQ(finestra.Scelta().Bollettari, QStringLiteral("A"));
}

TEST_F(RiepilogoTest, IlComandoRiepilogoApreLaListaEIlDocumentoDiUnaRiga) {
  std::vector<int> aperti;
  ServiziRiepiloghi().ApriDocumento = [&aperti](int tipo, int anno, int serie, int numero) {
    aperti.push_back(numero);
    // The editor saves the document with another party name.
    std::optional<Documento> doc = LeggiDocumento(tipo, anno, serie, numero);
    EXPECT_TRUE(doc.has_value());
    doc->Testata.REC.DestFattNom1 = QStringLiteral("Colorificio Verdi");
    EXPECT_TRUE(ScriviDocumento(*doc, false, true));
    return true;
  };
  int finestreOpzioni = 0;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&finestreOpzioni](QDialog& f) {
    ++finestreOpzioni;
    EXPECT_EQ(f.windowTitle(),
              PrefissoFinestre + QStringLiteral("Riepilogo ") + TitoloArchivioDoc(1));
    test::Clicca(f, QStringLiteral("RadioButton_tutti"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormRiepil")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormRiepil&>(f);
    auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
    ASSERT_NE(griglia, nullptr);
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
    EXPECT_EQ(griglia->Cella(nome, 0), QStringLiteral("Nome"));
    EXPECT_EQ(griglia->Cella(nome, 2), QStringLiteral("Vernici Bianchi Srl"));
    EXPECT_EQ(griglia->rowCount(), 101);
    EXPECT_TRUE(test::Controllo<QLabel>(f, QStringLiteral("Label26a"))
                    ->text()
                    .startsWith(QStringLiteral("Totali: (4 doc)")));
    finestra.JvSg1vDblClick(2);
    EXPECT_EQ(griglia->Cella(nome, 2), QStringLiteral("Colorificio Verdi"));
    // Hiding a row leaves it out of the totals.
    griglia->setCurrentCell(1, 1);
    test::Clicca(f, QStringLiteral("Button_Nasc"));
    EXPECT_EQ(finestra.Totali().Documenti, 3);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriRiepilogo(1, RiepilogoDocumenti);
  EXPECT_EQ(finestreOpzioni, 1);
  EXPECT_EQ(aperti, std::vector<int>{2});
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// The summary works on the type of its command and the working year: the editor's document (a
// delivery note of another year, another series, number and header) is neither read nor
// changed, and the invoices' series chosen in the dialog is given back at the end. (The
// editor's document is set only to check this.)
TEST_F(RiepilogoTest, IlRiepilogoLavoraSulSuoTipoELasciaIlDocumentoDellEditor) {
  NumBollettari[SlotTipoBollettario(1)] = 2;
  NumBollettari[SlotTipoBollettario(2)] = 2;
  ImpostaBollettario(2, 1);
  ImpostaBollettario(1, 0);
  TipoDocAttivo = 2;
  AnnoDocAttivo = 2019;
  NumDocAttivo = 7;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("In modifica");
  int anno = 0, ultimo = 0, campi = 0, serie = -1;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&](QDialog& f) {
    anno = test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit3_Anno"))->value();
    ultimo = test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit2"))->value();
    campi = test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Tp_su1"))->count();
    // The second series of the invoices: no document there.
    test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup3"))->Pulsante(1)->click();
    serie = BollettarioCorrente(1);
    test::Clicca(f, QStringLiteral("RadioButton_tutti"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  int righe = -1;
  porta().gestori[QStringLiteral("FormRiepil")] = [&righe](QDialog& f) {
    righe = int(static_cast<TFormRiepil&>(f).Righe().size());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriRiepilogo(1, RiepilogoDocumenti);
  EXPECT_EQ(anno, 2024);
  EXPECT_EQ(ultimo, 4);  // the last invoice of 2024, series A
  EXPECT_EQ(campi, 62);  // the invoices' search fields
  EXPECT_EQ(serie, 1);
  EXPECT_EQ(righe, 0);
  EXPECT_EQ(TipoDocAttivo, 2);
  EXPECT_EQ(AnnoDocAttivo, 2019);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("In modifica"));
  EXPECT_EQ(BollettarioCorrente(2), 1);
  EXPECT_EQ(BollettarioCorrente(1), 0);
}

TEST_F(RiepilogoTest, UnaRicercaSenzaRisultatiRiproponeLeOpzioni) {
  int finestreOpzioni = 0;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&finestreOpzioni](QDialog& f) {
    ++finestreOpzioni;
    if (finestreOpzioni == 1) {
      test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Val_su1"))
          ->setEditText(QStringLiteral("NESSUNO COSI'"));
      test::Clicca(f, QStringLiteral("BitBtn1"));
    } else {
      test::Clicca(f, QStringLiteral("BitBtn2"));
    }
  };
  int riepiloghi = 0;
  porta().gestori[QStringLiteral("FormRiepil")] = [&riepiloghi](QDialog& f) {
    ++riepiloghi;
    EXPECT_TRUE(static_cast<TFormRiepil&>(f).Righe().empty());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriRiepilogo(1, RiepilogoDocumenti);
  EXPECT_EQ(finestreOpzioni, 2);
  EXPECT_EQ(riepiloghi, 1);
}

TEST_F(RiepilogoTest, InReteIlRiepilogoMostraCiòCheUnAltraPostazioneHaSalvato) {
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* automatico = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_AutoRiv"));
  ASSERT_NE(automatico, nullptr);
  EXPECT_FALSE(automatico->isHidden());
  automatico->setChecked(true);
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  // Nothing changed: the tick does not reload.
  finestra.Timer_AutoRivTimer();
  EXPECT_EQ(griglia->Cella(nome, 1), QStringLiteral("Ferramenta Rossi Snc"));
  std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, 1);
  ASSERT_TRUE(doc.has_value());
  doc->Testata.REC.DestFattNom1 = QStringLiteral("Altra Postazione Srl");
  QThread::msleep(20);
  ASSERT_TRUE(ScriviDocumento(*doc, false, true));
  finestra.Timer_AutoRivTimer();
  EXPECT_EQ(griglia->Cella(nome, 1), QStringLiteral("Altra Postazione Srl"));
  automatico->setChecked(false);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoTest, IColoriDelleRigheDiconoLoStatoDelDocumento) {
  constexpr int Rosso = 0x0000FF, Verde = 0x008000, Blu = 0xFF0000, Navy = 0x800000;
  const SchemaColonneRiep fatture = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  const auto riga = [](const FatturaRiepilogo& f) {
    return RigaDaTestata(DocumentoRiepilogo(1, f).Testata.REC, f.numero, 2024, 0);
  };
  // A credit note in row 3: the negative-total colour, darker in "Totale".
  const RigaRiepilogo nota = riga(kFattureRiepilogo[2]);
  EXPECT_EQ(ColoreSfondoRiga(fatture, ColonnaRiep::Nome, nota, 3, false), 0xFEE2ED);
  EXPECT_EQ(ColoreSfondoRiga(fatture, ColonnaRiep::Totale, nota, 3, false),
            CambiaLuminosita(0xFEE2ED, -12));
  EXPECT_EQ(ColoreSfondoRiga(fatture, ColonnaRiep::Nome, nota, 3, true), 0xC4C4FF);
  // Unmarked invoices: green with an amount on account, red without; a collected one black
  // with the date in blue and the total in navy.
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, riga(kFattureRiepilogo[1]), false), Verde);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Data, riga(kFattureRiepilogo[1]), false), Verde);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, riga(kFattureRiepilogo[3]), false), Rosso);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Data, riga(kFattureRiepilogo[0]), false), Blu);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Totale, riga(kFattureRiepilogo[0]), false),
            Navy);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, riga(kFattureRiepilogo[0]), false), 0);
  // Sent by certified mail or not, when those are highlighted.
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, riga(kFattureRiepilogo[3]), true), 0);
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, riga(kFattureRiepilogo[1]), true), Rosso);

  // Quotes: red with neither mark, ordinary with only the second one.
  const SchemaColonneRiep preventivi = ImpostaColonneRiepilogo(4, RiepilogoDocumenti, false);
  RigaRiepilogo preventivo = riga(kFattureRiepilogo[3]);
  EXPECT_EQ(ColoreTestoCella(preventivi, ColonnaRiep::Nome, preventivo, false), Rosso);
  preventivo.ScaricatoMag = 4;
  EXPECT_EQ(ColoreTestoCella(preventivi, ColonnaRiep::Data, preventivo, false), Blu);
  EXPECT_EQ(ColoreTestoCella(preventivi, ColonnaRiep::Totale, preventivo, false), Navy);
  EXPECT_EQ(ColoreTestoCella(preventivi, ColonnaRiep::Nome, preventivo, false), 0);

  // The colour field of the type replaces red.
  DatoAggColoreRiepilogo = 5;
  RigaRiepilogo colorata = riga(kFattureRiepilogo[3]);
  const struct {
    const char* campo;
    int colore;
  } campi[] = {{"255", 255}, {"16711680", 16711680}, {"blu", Rosso}, {"", Rosso}};
  for (const auto& c : campi) {
    SCOPED_TRACE(c.campo);
    colorata.ColoreCampo = QString::fromUtf8(c.campo);
    EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, colorata, false), c.colore);
  }
  colorata = riga(kFattureRiepilogo[1]);  // green is not replaced
  colorata.ColoreCampo = QStringLiteral("255");
  EXPECT_EQ(ColoreTestoCella(fatture, ColonnaRiep::Nome, colorata, false), Verde);
  DatoAggColoreRiepilogo = 0;
}

TEST_F(RiepilogoTest, ISegniTrasferitoEBloccaSiScrivonoNelDocumento) {
  // The delivery notes: document 1 is marked transferred, document 2 is not.
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* trasf = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Tr"));
  ASSERT_TRUE(griglia && trasf);
  EXPECT_FALSE(trasf->isHidden());
  EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Ev"))->isHidden());
  const int segno = finestra.Colonne().Posizione(ColonnaRiep::Segno1);
  const auto trasferito = [](int numero) {
    return LeggiDocumento(2, 2024, 0, numero)->Testata.REC.TrasfIncass;
  };

  // "Non Trasf." on a delivery note not transferred asks, then changes nothing.
  griglia->setCurrentCell(2, 1);
  EXPECT_FALSE(trasf->isEnabled());
  porta().Rispondi(1);
  finestra.Button_TrClick();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Imposto il documento come \"Non Trasferito\""));
  EXPECT_FALSE(trasferito(2));

  // On the transferred one, answered "No": nothing; "Si": the mark goes, in the store and
  // in the row.
  griglia->setCurrentCell(1, 1);
  EXPECT_TRUE(trasf->isEnabled());
  EXPECT_EQ(griglia->Cella(segno, 1), QStringLiteral("Tr"));
  porta().Rispondi(2);
  test::Clicca(finestra, QStringLiteral("Button_Tr"));
  EXPECT_TRUE(trasferito(1));
  porta().Rispondi(1);
  test::Clicca(finestra, QStringLiteral("Button_Tr"));
  EXPECT_FALSE(trasferito(1));
  EXPECT_EQ(griglia->Cella(segno, 1), QString());

  // "Inverti" with "Auto": marked again with no question.
  test::Clicca(finestra, QStringLiteral("CheckBox_No"));
  EXPECT_EQ(trasf->text(), QStringLiteral("Trasferito"));
  test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_TrAuto"))->setChecked(true);
  const std::size_t domande = porta().messaggi.size();
  test::Clicca(finestra, QStringLiteral("Button_Tr"));
  EXPECT_TRUE(trasferito(1));
  EXPECT_EQ(porta().messaggi.size(), domande);
  EXPECT_EQ(griglia->Cella(segno, 1), QStringLiteral("Tr"));

  // "Blocca" locks the totals once: the second press saves nothing and does not beep.
  test::Clicca(finestra, QStringLiteral("Button_Blocca"));
  EXPECT_EQ(LeggiDocumento(2, 2024, 0, 1)->Testata.REC.TpBloccaTot, 1);
  EXPECT_EQ(porta().bip, 1);
  test::Clicca(finestra, QStringLiteral("Button_Blocca"));
  EXPECT_EQ(porta().bip, 1);
  // The rows of the document were left as they were.
  EXPECT_EQ(LeggiDocumento(2, 2024, 0, 1)->Righe.Conta(), 1);
}

TEST(RiepilogoFasiTest, UnValoreNonNumericoDallaTabellaNonCambiaNulla) {
  test::InstallaPortaScriptata();
  int valore = 7;
  EXPECT_TRUE(ValoreTabellaFasi(QStringLiteral(" 3 "), valore));
  EXPECT_EQ(valore, 3);
  EXPECT_FALSE(ValoreTabellaFasi(QStringLiteral("Taglio"), valore));
  EXPECT_EQ(valore, 3);
  ASSERT_FALSE(test::Porta().messaggi.empty());
  EXPECT_TRUE(test::Porta().messaggi.back().testo.contains(
      QStringLiteral("Valore numerico errato (Taglio)")));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// "Stampa, Crea, Invia, ... tutti i documenti" on the invoices not sent by e-mail: the output
// window opens limited to those documents, writes one PDF each, and the list shows their new
// output state when the window closes.
TEST_F(RiepilogoTest, DallaListaSiCreanoIPdfDeiDocumentiElencati) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  DirScambio = DirProgramma + QStringLiteral("/Scambio");
  DirPdf = DirProgramma + QStringLiteral("/Pdf");
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  SceltaRiepilogo s = TuttoIlAnno();
  s.Mail = 2;
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, s);
  finestra.CaricaERiepiloga();
  ASSERT_EQ(Numeri(finestra.Righe()), (std::set<int>{1, 3, 4}));
  QString lista;
  porta().gestori[QStringLiteral("FormFattSt")] = [&lista](QDialog& f) {
    lista = test::Controllo<QLineEdit>(f, QStringLiteral("Edit_SoloN"))->text();
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  auto* voce = finestra.findChild<QAction*>(QStringLiteral("Stampatutti1"));
  ASSERT_NE(voce, nullptr);
  EXPECT_TRUE(voce->isVisible());
  voce->trigger();
  EXPECT_EQ(lista, QStringLiteral("1 3 4"));
  const QStringList pdf = QDir(DirScambio).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  EXPECT_EQ(pdf.size(), 3) << pdf.join(u'\n').toStdString();
  for (const int n : {1, 3, 4})
    EXPECT_EQ(LeggiDocumento(1, 2024, 0, n)->Testata.REC.StampatoDoc3 & 2, 2);
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 2)->Testata.REC.StampatoDoc3 & 2, 0);
  // The rows read again show the PDF mark.
  const SchemaColonneRiep& c = finestra.Colonne();
  for (const RigaRiepilogo& r : finestra.Righe())
    EXPECT_TRUE(TestoCellaRiepilogo(c, ColonnaRiep::Uscita, r).contains(QStringLiteral("pdf")))
        << r.Numero;
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoTest, IlFileDelleImpostazioniHaLeSueVentunoRighe) {
  const QString file = NomeFileImpostazioniRiepilogo(1, u'A', 1, true, false);
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Pst__1A_1_R")));
  EXPECT_TRUE(file.endsWith(QStringLiteral(".dat")));
  ImpostazioniRiepilogo i;
  i.OrdinePersonalizzato = true;
  i.StampaTotali = true;
  i.StampareTotali = 3;
  i.AnalisiDivisi = 1;
  i.AnalisiValori = 2;
  i.OrdineColonne = QStringLiteral("1|2|5|3|4|");
  i.BaseImponibile = true;
  i.PercProvvigione = QStringLiteral("2,5");
  i.SoloImportiRighe = true;
  i.AgenteOSub = 1;
  i.CampoImporto = 12;
  i.NascondiPrimaColonna = true;
  ASSERT_TRUE(SalvaImpostazioniRiepilogo(file, i));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            QByteArray("Vesione310317\r\n1\r\n\r\n1\r\n3\r\n1\r\n2\r\n1|2|5|3|4|\r\n"
                       "1\r\n\r\n2,5\r\n\r\n1\r\n\r\n1\r\n\r\n\r\n12\r\n1\r\n\r\n\r\n"));
  f.close();
  ImpostazioniRiepilogo letti;
  ASSERT_TRUE(LeggiImpostazioniRiepilogo(file, letti));
  EXPECT_EQ(letti.OrdineColonne, i.OrdineColonne);
  EXPECT_EQ(letti.StampareTotali, 3);
  EXPECT_EQ(letti.CampoImporto, 12);
  EXPECT_TRUE(letti.NascondiPrimaColonna);
  EXPECT_EQ(letti.PercProvvigione, QStringLiteral("2,5"));

  // A file cut short after line 7: the rest at the defaults, the commission base on the
  // taxable amount.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Vesione310317\r\n\r\n\r\n\r\n1\r\n2\r\n");
  f.close();
  ASSERT_TRUE(LeggiImpostazioniRiepilogo(file, letti));
  EXPECT_EQ(letti.StampareTotali, 1);
  EXPECT_EQ(letti.AnalisiDivisi, 2);
  EXPECT_TRUE(letti.OrdineColonne.isEmpty());
  EXPECT_TRUE(letti.BaseImponibile);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoTest, LOrdinePersonalizzatoEIlSetDiColonne) {
  // Fields 3, 1 and 2 over four columns: default column 3 first, then 1, then 2.
  SchemaColonneRiep c;
  c.Tipi = {ColonnaRiep::Progr, ColonnaRiep::Progr, ColonnaRiep::Data, ColonnaRiep::Numero};
  c.Intestazioni = {QStringLiteral("N."), QStringLiteral("Progr."), QStringLiteral("Data"),
                    QStringLiteral("Fatt")};
  ApplicaOrdineColonne(c, QStringLiteral("3|1|2|"));
  EXPECT_EQ(c.Intestazioni, (QStringList{QStringLiteral("N."), QStringLiteral("Fatt"),
                                         QStringLiteral("Progr."), QStringLiteral("Data")}));
  EXPECT_EQ(c.Posizione(ColonnaRiep::Numero), 1);
  // A default position missing from the list keeps its own number.
  SchemaColonneRiep d = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  const QStringList prima = d.Intestazioni;
  ApplicaOrdineColonne(d, QStringLiteral("2|1|"));
  EXPECT_EQ(d.Intestazioni[1], prima[2]);
  EXPECT_EQ(d.Intestazioni[2], prima[1]);
  EXPECT_EQ(d.Intestazioni.mid(3), prima.mid(3));

  // "SNS": columns 0 and 2 only; a column beyond the set is hidden; empty shows all.
  const QString colonne = NomeFileColonneDefault(QStringLiteral("Pst__1A_1"));
  ASSERT_TRUE(SaveColAttive(QStringLiteral("SNS"), colonne));
  EXPECT_EQ(LoadColAttive(colonne), QStringLiteral("SNS"));
  EXPECT_TRUE(ColonnaVisibile(QStringLiteral("SNS"), 0));
  EXPECT_FALSE(ColonnaVisibile(QStringLiteral("SNS"), 1));
  EXPECT_FALSE(ColonnaVisibile(QStringLiteral("SNS"), 3));
  EXPECT_TRUE(ColonnaVisibile(QString(), 40));
  EXPECT_EQ(LoadColAttive(colonne + QStringLiteral(".manca")), QString());

  // The window shows the default set of its summary.
  OpzioniRiep = OpzioniRiepilogo();
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    ASSERT_TRUE(SaveColAttive(
        QStringLiteral("NSSN"),
        NomeFileColonneDefault(NomeImpostazioniRiepilogo(finestra.FileImpostazioni()))));
  }
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const platform::ModelloGriglia& m = griglia->Modello();
  EXPECT_FALSE(griglia->isColumnHidden(m.ColonnaVista(1)));
  EXPECT_FALSE(griglia->isColumnHidden(m.ColonnaVista(2)));
  EXPECT_TRUE(griglia->isColumnHidden(m.ColonnaVista(3)));
  EXPECT_TRUE(griglia->isColumnHidden(m.ColonnaVista(finestra.Colonne().Conta() - 1)));
  // "Attiva" switches every column to the opposite of the first one's state: all on; the grid
  // stays as it was until "Visualizza".
  test::Clicca(finestra, QStringLiteral("Button_AttUt"));
  auto* lista = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"));
  EXPECT_EQ(lista->item(3)->checkState(), Qt::Checked);
  EXPECT_TRUE(griglia->isColumnHidden(m.ColonnaVista(3)));
  test::Clicca(finestra, QStringLiteral("Button_RiVisUt"));
  EXPECT_FALSE(griglia->isColumnHidden(m.ColonnaVista(3)));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoTest, IControlliTrovanoNumeriDateENomiFileFuoriPosto) {
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  const auto riga = [](int numero, int giorno, int mese, const char* xml) {
    FatturaRiepilogo f = kFattureRiepilogo[0];
    f.numero = numero;
    f.giorno = giorno;
    f.mese = mese;
    Documento d = DocumentoRiepilogo(1, f);
    d.Testata.REC.nf_Xml = QString::fromUtf8(xml);
    return RigaDaTestata(d.Testata.REC, numero, 2024, 0);
  };
  std::vector<RigaRiepilogo> righe = {riga(1, 10, 1, "IT01_001.xml"), riga(2, 5, 2, ""),
                                      riga(4, 1, 2, "IT01_001.xml"), riga(5, 3, 2, "IT01_002.xml"),
                                      riga(6, 4, 2, "IT01_001.xml")};
  std::vector<const RigaRiepilogo*> puntatori;
  for (const RigaRiepilogo& r : righe) puntatori.push_back(&r);
  bool ok = true;
  EXPECT_EQ(ControllaNumerazione(c, puntatori, false, ok),
            QStringLiteral("Risultano delle incongruenze. Controllare: I numeri dei seguenti "
                           "documenti (2-4) . Le date dei seguenti documenti (2-4) ."));
  EXPECT_FALSE(ok);
  EXPECT_EQ(ElencoDuplicati(c, ColonnaRiep::FileXml, puntatori), QStringLiteral("(1-4) (4-6) "));
  ControllaNomiFileFE(c, puntatori, ok);
  EXPECT_FALSE(ok);
  // In order: nothing to say.
  const std::vector<const RigaRiepilogo*> dueInOrdine = {puntatori[0], puntatori[1]};
  EXPECT_EQ(ControllaNumerazione(c, dueInOrdine, false, ok),
            QStringLiteral("La numerazione e le date dei documenti risultano esatte"));
  EXPECT_TRUE(ok);
  // The same two read backwards, as "Ordine inverso dei documenti" shows them.
  const std::vector<const RigaRiepilogo*> inverse = {puntatori[1], puntatori[0]};
  ControllaNumerazione(c, inverse, true, ok);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoTest, LaRigaCorrenteMostraRigheENotaDelDocumento) {
  // The invoices keep notes (a parameter of the type, which the summary loads).
  GestioneNoteDoc = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  // The note of invoice 3.
  Documento fattura = test::DocArchivio(1);
  fattura.Numero = 3;
  QTextDocument testo;
  testo.setPlainText(QStringLiteral("Consegna al magazzino di via Po"));
  ASSERT_TRUE(SalvaNotaDoc(fattura, testo));

  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* righe = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg2"));
  auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
  ASSERT_TRUE(griglia && righe && pagine);
  // The lower pages in order; with notes the lower area starts on "Note".
  QStringList titoli;
  for (int i = 1; i < pagine->count(); ++i) titoli << pagine->tabText(i);
  EXPECT_EQ(titoli,
            QStringList({QStringLiteral("Selezione multipla"), QStringLiteral("Visualizzare"),
                         QStringLiteral("Note"), QStringLiteral("Analisi")}));
  EXPECT_EQ(pagine->currentWidget()->objectName(), QStringLiteral("TabSheet_NoteDoc"));
  EXPECT_EQ(finestra.ModoPannelloInferiore(), 4);
  auto* nota = test::Controllo<QTextEdit>(finestra, QStringLiteral("RichEdit_Note2"));
  griglia->setCurrentCell(3, 1);
  EXPECT_TRUE(nota->toPlainText().contains(QStringLiteral("via Po")));
  griglia->setCurrentCell(2, 1);
  EXPECT_TRUE(nota->toPlainText().isEmpty());
  // "Dettaglio" brought to front shows the current row's document at once, laid out as the
  // rows editor shows a sales document.
  InstallaServiziRiepiloghi();
  pagine->setCurrentIndex(0);
  const auto colonna = [righe](const QString& titolo) {
    for (int c = 0; c < righe->columnCount(); ++c)
      if (righe->Cella(c, 0) == titolo) return c;
    return -1;
  };
  ASSERT_GE(colonna(QStringLiteral("Codice")), 0);
  EXPECT_EQ(righe->Cella(colonna(QStringLiteral("Codice")), 1), QStringLiteral("ART-2"));
  EXPECT_EQ(righe->Cella(colonna(QStringLiteral("Descrizione")), 1), QStringLiteral("Articolo 2"));
  EXPECT_GE(colonna(QStringLiteral("Prezzo vend")), 0);
  EXPECT_EQ(pagine->tabText(0), QStringLiteral("Dettaglio - 1 riga"));
  // Showing a note writes nothing: invoice 2 still has none.
  fattura.Numero = 2;
  EXPECT_FALSE(QFile::exists(NomeFileNotaDoc(fattura)));
  GestioneNoteDoc = false;
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// "Ricerca Cliente" chooses the party in the customers' registry: the summary then lists
// only its documents.
TEST_F(RiepilogoTest, IlClienteSceltoNelRegistroFiltraIDocumenti) {
  REC_254 testo;
  PreparaTestoRecord(testo, true);
  ScriviCampoNum(testo, QStringLiteral("Ferramenta Rossi Snc"), ArchivioClienti, 1);
  std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
  ASSERT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
  ASSERT_FALSE(RicaricaArchiviVariati(AArtCliFor7, true, true));
  // The first two invoices are the new customer's.
  for (const int n : {1, 3}) {
    std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, n);
    ASSERT_TRUE(doc);
    doc->Chiave.REC.NOMECLIFATT = codice;
    doc->Testata.REC.NOMECLIFATT = codice;
    ASSERT_TRUE(ScriviDocumento(*doc, false, false));
  }
  TFormRiepDt finestra(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox_Val_su1"))
      ->setEditText(QStringLiteral("rossi"));
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& f) {
    auto* griglia = f.findChild<platform::Griglia*>(QStringLiteral("DrawGrid1"));
    ASSERT_NE(griglia, nullptr);
    griglia->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  // The value searched was the party's name: the text search is not kept on top of it.
  test::Clicca(finestra, QStringLiteral("Button_Ric"));
  EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label_CliFor"))->text(),
            QStringLiteral("Ferramenta Rossi Snc"));
  EXPECT_TRUE(test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CliFor"))->isChecked());
  test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox_Val_su1"))->setEditText(QString());
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  ASSERT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().CodiceCliFor, codice);
  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, finestra.Scelta(), finestra.Opzioni());
  EXPECT_EQ(Numeri(esito.righe), (std::set<int>{1, 3}));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// "Ordina" goes through the shared sort dialog: the current column preselected, its kind
// (date, number, text) set from the column, the person's choices in the dialog followed.
TEST_F(RiepilogoTest, OrdinaAttraversoIlDialogoDiOrdinamento) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const auto ordine = [&finestra] {
    std::vector<int> numeri;
    for (int r = 1; const RigaRiepilogo* riga = finestra.RigaGriglia(r); ++r)
      numeri.push_back(riga->Numero);
    return numeri;
  };
  const SchemaColonneRiep& colonne = finestra.Colonne();
  // What the dialog showed, and what the person changes in it before "Ordina".
  struct Visto {
    QString titolo, colonna, elementi;
    int tipo = -1, direzione = -1;
  } visto;
  int nuovaColonna = -1, nuovaDirezione = -1, nuovoTipo = -1;
  bool chiudi = false;
  porta().gestori[QStringLiteral("TFormTabOrd")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTabOrd&>(d);
    visto = {f.windowTitle(), f.ComboBox1->currentText(), f.Label4->text(),
             f.RadioGroup_Tp->ItemIndex(), f.RadioGroup_Cre->ItemIndex()};
    if (chiudi) return test::Clicca(d, QStringLiteral("BitBtn2"));
    if (nuovaColonna >= 0) f.ComboBox1->setCurrentIndex(nuovaColonna);
    if (nuovaDirezione >= 0) f.RadioGroup_Cre->ImpostaItemIndex(nuovaDirezione);
    if (nuovoTipo >= 0) f.RadioGroup_Tp->ImpostaItemIndex(nuovoTipo);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  struct Caso {
    ColonnaRiep colonna;
    QString intestazione;
    int tipo;  // 0 "Alfanumerica", 1 "Numerica", 2 "Data (gg/mm/aaaa)"
    std::vector<int> atteso;
  };
  // As text "05/02/2024" would come before "10/01/2024", and "-61,00" after "325,00".
  const std::vector<Caso> casi = {
      {ColonnaRiep::Data, QStringLiteral("Data"), 2, {1, 2, 3, 4}},
      {ColonnaRiep::Nome, QStringLiteral("Nome"), 0, {1, 3, 4, 2}},
      {ColonnaRiep::Totale, QStringLiteral("Totale"), 1, {3, 1, 4, 2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.intestazione.toStdString());
    griglia->setCurrentCell(1, colonne.Posizione(c.colonna));
    test::Clicca(finestra, QStringLiteral("Button_Ordina"));
    EXPECT_EQ(visto.titolo, QStringLiteral("Ordina ") + finestra.windowTitle());
    EXPECT_EQ(visto.colonna, c.intestazione);
    EXPECT_EQ(visto.tipo, c.tipo);
    EXPECT_EQ(visto.direzione, 1);  // "Crescente"
    EXPECT_EQ(visto.elementi, QStringLiteral("4 elementi da ordinare"));
    EXPECT_EQ(ordine(), c.atteso);
  }
  test::Clicca(finestra, QStringLiteral("Button_OrInv"));
  EXPECT_EQ(ordine(), (std::vector<int>{2, 4, 1, 3}));
  // The running residue follows the order shown; the current row reads its own document.
  const int progressivo = colonne.Posizione(ColonnaRiep::Progressivo);
  const int totale = colonne.Posizione(ColonnaRiep::Totale);
  EXPECT_EQ(griglia->Cella(progressivo, 4), QStringLiteral("325,00"));
  EXPECT_EQ(griglia->Cella(totale, 4), QStringLiteral("-61,00"));
  griglia->setCurrentCell(4, totale);
  ASSERT_NE(finestra.RigaCorrente(), nullptr);
  EXPECT_EQ(finestra.RigaCorrente()->Numero, 3);
  // Another column, "Decrescente" and "Data (gg/mm/aaaa)" chosen in the dialog: the rows
  // follow them.
  nuovaColonna = colonne.Posizione(ColonnaRiep::Data);
  nuovaDirezione = 0;
  nuovoTipo = 2;
  test::Clicca(finestra, QStringLiteral("Button_Ordina"));
  EXPECT_EQ(ordine(), (std::vector<int>{4, 3, 2, 1}));
  // The cells stand where their kind wants them: amounts and numbers on the right, dates, marks
  // and percentages centred, names on the left.
  const std::vector<std::pair<ColonnaRiep, Qt::Alignment>> allineamenti = {
      {ColonnaRiep::Progr, Qt::AlignRight},      {ColonnaRiep::Numero, Qt::AlignRight},
      {ColonnaRiep::Totale, Qt::AlignRight},     {ColonnaRiep::Progressivo, Qt::AlignRight},
      {ColonnaRiep::Imp1, Qt::AlignRight},       {ColonnaRiep::Tax1, Qt::AlignRight},
      {ColonnaRiep::Data, Qt::AlignHCenter},     {ColonnaRiep::Segno1, Qt::AlignHCenter},
      {ColonnaRiep::Iva1, Qt::AlignHCenter},     {ColonnaRiep::Bollettario, Qt::AlignHCenter},
      {ColonnaRiep::Nome, Qt::AlignLeft},
  };
  for (const auto& [colonna, atteso] : allineamenti) {
    const int c = colonne.Posizione(colonna);
    ASSERT_GT(c, 0) << static_cast<int>(colonna);
    EXPECT_EQ(griglia->AspettoDi(c, 1).allineamento & Qt::AlignHorizontal_Mask, atteso)
        << colonne.Intestazioni[c].toStdString();
  }
  // Closed with "Chiudi": nothing moves.
  chiudi = true;
  griglia->setCurrentCell(1, colonne.Posizione(ColonnaRiep::Nome));
  test::Clicca(finestra, QStringLiteral("Button_Ordina"));
  EXPECT_EQ(ordine(), (std::vector<int>{4, 3, 2, 1}));
}

// The collection summary of sales invoices, worked as a person would: two rows added to the
// bank-receipt list, the bank-receipt window opened on them, the list then ready for a multiple
// collection; a credit note added to the collection list goes first.
TEST_F(RiepilogoTest, ListeDiIncassoERicevuteBancarieDallaFinestra) {
  CodFormatoImporti = 12;
  TFormRiepil finestra(1, RiepilogoIncassi, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  ASSERT_NE(finestra.PagineIncassi, nullptr);
  auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
  ASSERT_NE(pagine, nullptr);
  EXPECT_GE(pagine->indexOf(finestra.PagineIncassi->TabSheet4_IncMult), 0);
  EXPECT_GE(pagine->indexOf(finestra.PagineIncassi->TabSheet5_RiBa_St), 0);
  EXPECT_EQ(pagine->tabText(pagine->indexOf(finestra.PagineIncassi->TabSheet5_RiBa_St)),
            QStringLiteral("Ricevute Bancarie"));
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  ASSERT_NE(griglia, nullptr);
  std::vector<const RigaRiepilogo*> mostrate = finestra.RigheMostrate();
  ASSERT_GE(mostrate.size(), 2u);
  QString attesa;
  for (int riga = 1; riga <= 2; ++riga) {
    griglia->setCurrentCell(riga, 1);
    test::Clicca(finestra, QStringLiteral("BitBtn8_RiBa"));
    const RigaRiepilogo* r = finestra.RigaGriglia(riga);
    attesa += QStringLiteral("-%1/2024/A").arg(r->Numero);
    EXPECT_TRUE(r->Selezionata);
  }
  auto* elenco = test::Controllo<QLineEdit>(finestra, QStringLiteral("Edit1_RiBa"));
  EXPECT_EQ(elenco->text(), attesa);
  EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label23a"))->text(), QStringLiteral("2"));
  QString listaRicevuta;
  porta().gestori[QStringLiteral("TFormRiba")] = [&](QDialog& f) {
    listaRicevuta = static_cast<TFormRiba&>(f).ListaDocumenti;
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  test::Clicca(finestra, QStringLiteral("BitBtn10_RiBa"));
  EXPECT_EQ(listaRicevuta, attesa.mid(1));
  EXPECT_EQ(test::Controllo<QLineEdit>(finestra, QStringLiteral("Edit1_IncMult"))->text(), attesa);
  EXPECT_TRUE(test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox2"))->isChecked());
}

TEST(RiepilogoTrasferimentiTest, TipiDiTrasferimentoEDuplicazione) {
  struct Caso {
    int origine, destinazione, tipo;
  };
  const Caso casi[] = {{4, 1, 2}, {4, 2, 1}, {4, 3, 0}, {3, 1, 4},  {3, 2, 3}, {2, 1, 5},
                       {7, 5, 11}, {7, 6, 10}, {6, 5, 12}, {1, 2, 0}, {5, 6, 0}};
  for (const Caso& c : casi)
    EXPECT_EQ(TipoTrasferimentoRiepilogo(c.origine, c.destinazione), c.tipo)
        << c.origine << " -> " << c.destinazione;
  const int duplica[] = {0, 9, 8, 7, 6, 15, 14, 13};
  for (int tipo = 1; tipo <= 7; ++tipo) EXPECT_EQ(TipoDuplicazioneRiepilogo(tipo), duplica[tipo]);
}

TEST(RiepilogoProvvigioniTest, PercentualeFissaEQuotaIncassata) {
  RigaRiepilogo a;
  a.Imponibile = 1000;
  a.Totale = 1220;
  RigaRiepilogo b = a;
  b.ImpIncasso = 500;
  RigaRiepilogo zero;  // no base: no commission
  OpzioniProvvigioni o;
  o.Fonte = ProvvFissa;
  o.PercentualeFissa = QStringLiteral("10");
  EsitoProvvigioni esito = CalcolaColonnaProvvigioni(1, o, {&a, &zero});
  ASSERT_TRUE(esito.Calcolato);
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  QString dieci;
  PercentualeTesto(true, dieci, 100, 10);
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::PercProvv, a), dieci);
  EXPECT_TRUE(dieci.endsWith(u'%'));
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::Provvigione, a), QStringLiteral("100,00"));
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::Provvigione, zero), QString());
  EXPECT_DOUBLE_EQ(esito.Totale, 100);
  // Only the collected share: 1.000,00 x 500,00 / 1.220,00 x 10%.
  o.SoloIncassato = true;
  esito = CalcolaColonnaProvvigioni(1, o, {&b});
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::Provvigione, b), QStringLiteral("40,98"));
  EXPECT_EQ(EtichettaTotaleProvvigioni(esito.Totale, 0, false),
            QStringLiteral("Totale Provvigioni 40,98"));
  EXPECT_EQ(EtichettaTotaleProvvigioni(100, 40, true),
            QStringLiteral("Totale Provvigioni 100,00 (Liquidate 40,00 - da Liquidare 60,00)"));
  // Missing choices stop the computation and leave the rows as they were.
  struct Mancante {
    int fonte;
    const char* inizio;
  };
  const Mancante mancanti[] = {
      {ProvvFissa, "Inserire prima del calcolo la percentuale di provvigione"},
      {ProvvSullaTestata, "Indicare prima la riga dei dati aggiuntivi della testata documento"},
      {ProvvSulDettaglio, "Indicare prima la colonna aggiuntiva del dettaglio documento"},
  };
  for (const Mancante& m : mancanti) {
    OpzioniProvvigioni v;
    v.Fonte = m.fonte;
    v.PercentualeFissa = QStringLiteral("0");
    RigaRiepilogo r;
    r.Imponibile = 1000;
    r.Totale = 1220;
    const EsitoProvvigioni e = CalcolaColonnaProvvigioni(1, v, {&r});
    EXPECT_FALSE(e.Calcolato);
    EXPECT_TRUE(e.Errore.startsWith(QLatin1String(m.inizio))) << e.Errore.toStdString();
    EXPECT_FALSE(r.ConProvvigione);
    EXPECT_EQ(r.Provvigione, 0);
  }
}

TEST_F(RiepilogoTest, LaPaginaProvvigioniCalcolaLaColonnaDeiDocumenti) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  ASSERT_NE(griglia, nullptr);
  test::Controllo<QLineEdit>(finestra, QStringLiteral("Edit3_Provvg"))->setText(QStringLiteral("10"));
  test::Clicca(finestra, QStringLiteral("JvXPButton4"));
  const int colonna = finestra.Colonne().Posizione(ColonnaRiep::Provvigione);
  ASSERT_GT(colonna, 0);
  // Taxable 100, 200, -50 (credit note) and 150: 10% of each, 40,00 in all.
  EXPECT_EQ(griglia->Cella(colonna, 1), QStringLiteral("10,00"));
  EXPECT_EQ(griglia->Cella(colonna, 3), QStringLiteral("-5,00"));
  EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label_TotProvvg1"))->text(),
            QStringLiteral("Totale Provvigioni 40,00"));
  // Nothing was written into the documents; a reload empties the column.
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 1)->Testata.REC.TOT_FATTURA, 122);
  finestra.Button_RivisClick();
  EXPECT_EQ(griglia->Cella(colonna, 1), QString());
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoTest, CancellaDalRiepilogoChiedeEToglieIDocumenti) {
  CreaArchivioVuoto(test::DocArchivio(4));
  for (const FatturaRiepilogo& f : kFattureRiepilogo) SalvaDocumento(4, f);
  ServiziRiepiloghi().CancellaDocumenti = [](int tipo, int anno, int serie, int primo, int ultimo) {
    return CancellaDocumentiIntervallo(tipo, anno, serie, primo, ultimo, false);
  };
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(4, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const auto esiste = [](int numero) {
    const std::optional<Documento> d = LeggiDocumento(4, 2024, 0, numero);
    return d.has_value() && d->Testata.REC.NUM_FATT == numero;
  };
  // The editor's current document is of another type and year (set only to check that the
  // row's store is the one deleted from).
  TipoDocAttivo = 1;
  AnnoDocAttivo = 2019;
  // "Cancella solo gli aggiornamenti" on a quote does nothing.
  griglia->setCurrentCell(1, 1);
  finestra.CancellaDocumentoRiga(true, true);
  EXPECT_TRUE(esiste(1));
  EXPECT_TRUE(porta().messaggi.empty());
  // "No" keeps the quote; "Si" deletes it.
  porta().Rispondi(RispostaNo);
  finestra.CancellaDocumentoRiga(false, true);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Confermi la cancellazione del documento N.1 di Ferramenta Rossi Snc"));
  EXPECT_TRUE(esiste(1));
  porta().Rispondi(RispostaSi);
  finestra.CancellaDocumentoRiga(false, true);
  EXPECT_FALSE(esiste(1));
  EXPECT_EQ(finestra.Totali().Documenti, 3);
  // Every listed quote: three documents, so no question for the whole list; one for each.
  porta().messaggi.clear();
  for (int k = 0; k < 3; ++k) porta().Rispondi(RispostaSi);
  finestra.CancellaTuttiRiepilogo(0);
  const QStringList testi = porta().testiMostrati();
  EXPECT_FALSE(testi.join(u'\n').contains(QStringLiteral("Continuo con la")));
  EXPECT_TRUE(testi.contains(
      QStringLiteral("Confermi la cancellazione del documento N.4 di Idraulica Neri Spa")));
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(esiste(n)) << n;
  EXPECT_EQ(finestra.Totali().Documenti, 0);
}

TEST_F(RiepilogoTest, IlMenuTrasferisceIlDdtDellaRigaInFattura) {
  ServiziTrasferimenti().GestioneDocumento = [](int, int, int, int, int) {};
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* fatture = finestra.findChild<QMenu*>(QStringLiteral("TrasferiscinelleFatture1"));
  ASSERT_NE(fatture, nullptr);
  EXPECT_TRUE(fatture->menuAction()->isVisible());
  // The platform layer gives the menus keyboard accelerators ("&").
  EXPECT_TRUE(fatture->title().remove(u'&').startsWith(QStringLiteral("Trasferisci nelle ")))
      << fatture->title().toStdString();
  EXPECT_FALSE(finestra.findChild<QMenu*>(QStringLiteral("TrasferiscinegliOrdini1"))
                   ->menuAction()
                   ->isVisible());
  EXPECT_FALSE(finestra.findChild<QMenu*>(QStringLiteral("TrasfParzialenelleFatture1"))
                   ->menuAction()
                   ->isVisible());
  auto* voce = finestra.findChild<QAction*>(QStringLiteral("trf001"));
  ASSERT_NE(voce, nullptr);
  EXPECT_EQ(voce->text(), NomeBollettario(1, 0));
  // The delivery note of row 2 (not transferred) into a new invoice of series A.
  griglia->setCurrentCell(2, 1);
  voce->trigger();
  const std::optional<Documento> fattura = LeggiDocumento(1, 2024, 0, 5);
  ASSERT_TRUE(fattura.has_value());
  EXPECT_EQ(fattura->Testata.REC.NUM_FATT, 5);
  EXPECT_TRUE(LeggiDocumento(2, 2024, 0, 2)->Testata.REC.TrasfIncass);
  // The row shows the mark the transfer wrote.
  const int segno = finestra.Colonne().Posizione(ColonnaRiep::Segno1);
  EXPECT_EQ(griglia->Cella(segno, 2), QStringLiteral("Tr"));
}

TEST_F(RiepilogoTest, ArchiviazioneFirmaEInvioPecNelRiepilogoDeiDocumentiElettronici) {
  // Invoices of purchase as well, for the archiving window of their side.
  CreaArchivioVuoto(test::DocArchivio(5));
  SalvaDocumento(5, kFattureRiepilogo[0]);
  FeInvioPecOk = true;
  FeFirmaDigitaleOk = true;
  InvioPecImpostatoOk = false;
  FirmaImpostataOk = false;
  AzioneFE = 2;
  SottoModoFE = 0;
  OpzioniRiep = OpzioniRiepilogo();
  QStringList aperte;
  for (const char* nome : {"FormConXml", "FormAcqXml"})
    porta().gestori[QLatin1String(nome)] = [&aperte](QDialog& d) {
      aperte << d.objectName();
      test::Clicca(d, QStringLiteral("Button_Chiudi"));
    };
  {
    TFormRiepil finestra(1, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    const auto nascosto = [&finestra](const char* nome) {
      return test::Controllo<QPushButton>(finestra, QLatin1String(nome))->isHidden();
    };
    // Opened to send by certified mail: archiving and sending on the current invoice.
    EXPECT_FALSE(nascosto("Button_Arch"));
    EXPECT_FALSE(nascosto("Button_pec"));
    EXPECT_TRUE(nascosto("Button_Firma"));
    EXPECT_TRUE(nascosto("Button_ScarDoc"));
    EXPECT_TRUE(nascosto("Button_VisDoc"));
    // The signature once configured is offered too; with the "Note" page in front neither.
    FirmaImpostataOk = true;
    finestra.RigaAttivaCambiata();
    EXPECT_FALSE(nascosto("Button_Firma"));
    FeInvioPecOk = false;
    finestra.RigaAttivaCambiata();
    EXPECT_TRUE(nascosto("Button_pec"));
    test::Clicca(finestra, QStringLiteral("Button_Arch"));
  }
  {
    TFormRiepil finestra(5, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    ASSERT_EQ(Numeri(finestra.Righe()), std::set<int>{1});
    EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Firma"))->isHidden());
    test::Clicca(finestra, QStringLiteral("Button_Arch"));
  }
  // Sales open the phases and preservation of the issued invoice, purchases the data of the
  // received one.
  EXPECT_EQ(aperte, (QStringList{QStringLiteral("FormConXml"), QStringLiteral("FormAcqXml")}));
  AzioneFE = 0;
}

TEST_F(RiepilogoTest, ICampiAggiuntiviInUsoSonoColonneConLeRisposteDellaTestata) {
  // The type names fields 3 and 7; invoice 1 answers both, invoice 2 only field 7.
  NomeDatoAggiuntivo[3] = QStringLiteral("Commessa");
  NomeDatoAggiuntivo[7] = QStringLiteral("Agente");
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  const auto rispondi = [](int numero, int campo, const QString& risposta) {
    std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, numero);
    ASSERT_TRUE(doc.has_value());
    doc->Testata.REC.RISPOSTE3[campo] = risposta;
    ASSERT_TRUE(ScriviDocumento(*doc, false, true));
  };
  rispondi(1, 3, QStringLiteral("C-101"));
  rispondi(1, 7, QStringLiteral("Mario"));
  rispondi(2, 7, QStringLiteral("Luisa"));
  NomeDatoAggiuntivo[3].clear();  // the window loads the names of the type itself
  NomeDatoAggiuntivo[7].clear();

  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  const SchemaColonneRiep& c = finestra.Colonne();
  const int citta = c.Posizione(ColonnaRiep::Citta);
  ASSERT_GT(citta, 0);
  // Between "Città" and "Tipo Doc.", in field order, headed by the field names.
  EXPECT_EQ(c.Intestazioni.mid(citta, 4),
            (QStringList{QString::fromUtf8("Città"), QStringLiteral("Commessa"),
                         QStringLiteral("Agente"), QStringLiteral("Tipo Doc.")}));
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  ASSERT_NE(griglia, nullptr);
  EXPECT_EQ(griglia->Cella(citta + 1, 0), QStringLiteral("Commessa"));
  EXPECT_EQ(griglia->Cella(citta + 1, 1), QStringLiteral("C-101"));
  EXPECT_EQ(griglia->Cella(citta + 2, 1), QStringLiteral("Mario"));
  EXPECT_EQ(griglia->Cella(citta + 1, 2), QString());
  EXPECT_EQ(griglia->Cella(citta + 2, 2), QStringLiteral("Luisa"));
  EXPECT_EQ(griglia->Cella(citta + 2, 3), QString());
  // The column list of "Visualzzare" names them too.
  auto* lista = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->item(citta + 2)->text(), QStringLiteral("Agente"));

  // The electronic-document summaries show the e-invoice files in their place.
  const SchemaColonneRiep elettronici = ImpostaColonneRiepilogo(1, RiepilogoElettronici, false);
  EXPECT_FALSE(elettronici.Intestazioni.contains(QStringLiteral("Commessa")));
}

TEST_F(RiepilogoTest, TuttiIDocumentiUnaVoltaCiascunoENuovoDocumento) {
  std::vector<int> contabilizzati, aperti;
  ServiziRiepiloghi().ContabilizzaDocumento = [&contabilizzati](int, int, int, int numero) {
    contabilizzati.push_back(numero);
    return true;
  };
  ServiziRiepiloghi().ApriDocumento = [&aperti](int, int, int, int numero) {
    aperti.push_back(numero);
    return true;
  };
  // One row per VAT rate: invoice 4 has two rates and a non-taxable amount, so three rows.
  OpzioniRiep = OpzioniRiepilogo();
  OpzioniRiep.RiepIvaOk = true;
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  ASSERT_GT(finestra.Righe().size(), 4u);
  auto* contabilizza = finestra.findChild<QAction*>(QStringLiteral("Contabilizzotuttiidocumenti1"));
  ASSERT_NE(contabilizza, nullptr);
  EXPECT_TRUE(contabilizza->isEnabled());
  // Four documents: one question naming them, "No" posts nothing.
  porta().Rispondi(RispostaNo);
  contabilizza->trigger();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Contabilizzo tutti i 4 documenti"));
  EXPECT_TRUE(contabilizzati.empty());
  porta().messaggi.clear();
  porta().Rispondi(RispostaSi);
  contabilizza->trigger();
  EXPECT_EQ(contabilizzati, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("I documenti sono stati contabilizzati")));
  // Three selected documents are opened without a question.
  porta().messaggi.clear();
  std::vector<RigaRiepilogo>& righe = finestra.RigheLista();
  for (RigaRiepilogo& r : righe) r.Selezionata = r.Numero != 2;
  finestra.EseguiSuDocumentiRiepilogo(true, 1);
  EXPECT_EQ(aperti, (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(porta().messaggi.empty());

  // "Nuovo doc.": the editor on a new invoice, which the list then shows.
  int nuovi = 0;
  ServiziRiepiloghi().NuovoDocumento = [&nuovi](int tipo) {
    ++nuovi;
    EXPECT_EQ(tipo, 1);
    FatturaRiepilogo f = kFattureRiepilogo[0];
    f.numero = 5;
    SalvaDocumento(1, f);
    Documento archivio = test::DocArchivio(1);
    archivio.Numero = 5;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  };
  auto* nuovo = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Nuovo2"));
  ASSERT_NE(nuovo, nullptr);
  EXPECT_FALSE(nuovo->isHidden());
  test::Clicca(finestra, QStringLiteral("Button_Nuovo2"));
  EXPECT_EQ(nuovi, 1);
  EXPECT_EQ(Numeri(finestra.Righe()), (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(RiepilogoTest, DatiSdiTipoDocumentoEFatturaSemplificataNelleColonne) {
  std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, 1);
  ASSERT_TRUE(doc.has_value());
  Rec_TestFatt2v& t = doc->Testata.REC;
  t.FatturaPaOk = true;
  t.FE_SemplificataOk = true;
  t.Tp_0no_1PA_2B2B = 2;
  t.TipoDocForn2 = 10;
  t.TpIvaPerCassa = 1;
  t.nf_Xml = QStringLiteral("IT01234567890_00001.xml");
  // Marker, then type, kind, number, date, identifier, taxable, tax, file, delivery, date.
  t.sDati_SdI = QStringLiteral("^1|TD01|FPR12|1|10/01/2024|12345|100,00|22,00|SDI-77|Consegnata|"
                               "12/01/2024|");
  ASSERT_TRUE(ScriviDocumento(*doc, false, true));
  doc = LeggiDocumento(1, 2024, 0, 2);
  doc->Testata.REC.sDati_SdI = QStringLiteral("^9|a|b|c|d|e|f|g|h|i|j|");
  doc->Testata.REC.TipoDocForn2 = 11;  // immediate invoice
  ASSERT_TRUE(ScriviDocumento(*doc, false, true));

  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  // The e-invoice columns in their order after "Totale".
  const int totale = c.Posizione(ColonnaRiep::Totale);
  EXPECT_EQ(c.Intestazioni.mid(totale + 1, 5),
            (QStringList{QStringLiteral("File XML"), QStringLiteral("Data Cons (SdI)"),
                         QStringLiteral("Consegna (SdI)"), QStringLiteral("Sdi/file (SdI)"),
                         QStringLiteral("FE")}));
  const auto cella = [&](int numero, ColonnaRiep k) {
    for (const RigaRiepilogo& r : esito.righe)
      if (r.Numero == numero) return TestoCellaRiepilogo(c, k, r);
    return QStringLiteral("?");
  };
  EXPECT_EQ(cella(1, ColonnaRiep::FileSdi), QStringLiteral("SDI-77"));
  EXPECT_EQ(cella(1, ColonnaRiep::ConsegnaSdi), QStringLiteral("Consegnata"));
  EXPECT_EQ(cella(1, ColonnaRiep::DataConsSdi), QStringLiteral("12/01/2024"));
  EXPECT_EQ(cella(1, ColonnaRiep::FE), QStringLiteral("S-B2_"));
  EXPECT_EQ(cella(1, ColonnaRiep::TipoDoc), QStringLiteral("*D-Fattura"));
  EXPECT_EQ(cella(2, ColonnaRiep::TipoDoc), QStringLiteral("I-Fattura"));
  // Data of an unknown layout are not shown as if they were the known one.
  EXPECT_EQ(cella(2, ColonnaRiep::FileSdi), QString());
  // The electronic-document summaries have no such columns.
  EXPECT_EQ(ImpostaColonneRiepilogo(1, RiepilogoElettronici, false).Posizione(ColonnaRiep::FileSdi),
            0);
}

TEST_F(RiepilogoTest, IlDoppioClicFaCiòCheÈSceltoOLAzioneDelRiepilogoElettronico) {
  std::vector<int> aperti;
  ServiziRiepiloghi().ApriDocumento = [&aperti](int, int, int, int numero) {
    aperti.push_back(numero);
    return true;
  };
  QStringList finestre;
  for (const auto& [nome, chiudi] : {std::pair{"FormFattSt", "BitBtn2"},
                                     std::pair{"FormConXml", "Button_Chiudi"}})
    porta().gestori[QLatin1String(nome)] = [&finestre, chiudi = QLatin1String(chiudi)](QDialog& d) {
      finestre << d.objectName();
      test::Clicca(d, chiudi);
    };
  OpzioniRiep = OpzioniRiepilogo();
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    auto* vis = test::Controllo<QRadioButton>(finestra, QStringLiteral("RadioButton_2cVis"));
    auto* st = test::Controllo<QRadioButton>(finestra, QStringLiteral("RadioButton_2cSt"));
    ASSERT_TRUE(vis && st);
    EXPECT_TRUE(vis->isChecked());
    EXPECT_FALSE(st->isHidden());
    finestra.JvSg1vDblClick(2);  // "visualizza": the editor
    EXPECT_EQ(aperti, std::vector<int>{2});
    st->setChecked(true);
    EXPECT_FALSE(vis->isChecked());
    EXPECT_FALSE(vis->isHidden());
    finestra.JvSg1vDblClick(3);  // "st": the output window
    EXPECT_EQ(aperti, std::vector<int>{2});
    EXPECT_EQ(finestre, QStringList{QStringLiteral("FormFattSt")});
    // "Visualizza doc" opens the document whatever the double click does.
    test::Clicca(finestra, QStringLiteral("Button_VisDoc"));
    EXPECT_EQ(aperti, (std::vector<int>{2, 3}));
  }
  finestre.clear();
  AzioneFE = 3;
  SottoModoFE = 0;
  {
    TFormRiepil finestra(1, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    EXPECT_TRUE(test::Controllo<QRadioButton>(finestra, QStringLiteral("RadioButton_2cVis"))->isHidden());
    finestra.JvSg1vDblClick(1);  // the archiving data of the invoice
    EXPECT_EQ(finestre, QStringList{QStringLiteral("FormConXml")});
    EXPECT_EQ(aperti, (std::vector<int>{2, 3}));
  }
  AzioneFE = 0;
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The exchange-system data summary: "Scarica da pec" opens the certified-mail reader on the
// listed invoices, with the columns it matches notices by.
TEST_F(RiepilogoTest, ScaricaDaPecApreIlLettoreSulleFattureDelRiepilogo) {
  TFormRiepil finestra(1, RiepilogoDatiPec, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* pulsante = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_pecSdi"));
  ASSERT_NE(pulsante, nullptr);
  EXPECT_FALSE(pulsante->isHidden());
  EXPECT_EQ(pulsante->text(), QStringLiteral("Scarica da pec"));
  bool aperto = false;
  porta().gestori[QStringLiteral("TFormDtPecSdi")] = [&](QDialog& f) {
    aperto = true;
    auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    EXPECT_NE(griglia, nullptr);
    if (griglia != nullptr) {
      EXPECT_EQ(griglia->Cella(4, 0), QStringLiteral("File XML"));
      EXPECT_EQ(griglia->Cella(6, 0), QStringLiteral("Sdi/file (SdI)"));
      EXPECT_EQ(griglia->rowCount(), static_cast<int>(finestra.Righe().size()) + 1);
    }
    test::Clicca(f, QStringLiteral("Button_Chiudi"));
  };
  test::Clicca(finestra, QStringLiteral("Button_pecSdi"));
  EXPECT_TRUE(aperto);
  // Other summaries have no such button.
  TFormRiepil documenti(1, RiepilogoDocumenti, TuttoIlAnno());
  EXPECT_TRUE(test::Controllo<QPushButton>(documenti, QStringLiteral("Button_pecSdi"))->isHidden());
}

// The electronic-document summary shows each invoice's phases and files, says which files are
// missing from the year folder, counts them in the totals line and gives the header back the
// name of the XML file it found.
TEST_F(RiepilogoTest, IFileDeiDocumentiElettroniciSiVerificanoESiContano) {
  DirFattureElettroniche = QDir(DirArchivi).filePath(QStringLiteral("FattureXml"));
  const QString cartella = CartellaAnnoFE(2024);
  ASSERT_TRUE(QDir().mkpath(cartella));
  const auto crea = [&cartella](const QString& nome) {
    QFile f(QDir(cartella).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("<x/>"), 4);
  };
  FeFirmaDigitaleOk = true;
  FeConservazioneOk = true;
  // Invoice 1: XML emitted and signed; the XML is in the folder, the signed file is not.
  {
    std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, 1);
    ASSERT_TRUE(doc);
    RecFasiDocXml rec;
    rec.fase1 = rec.fase2 = true;
    rec.numero = QStringLiteral("1");
    rec.data = QStringLiteral("10/01/2024");
    rec.fileXml = QStringLiteral("IT01234567890_00001.xml");
    rec.fileFirmato = QStringLiteral("IT01234567890_00001.xml.p7m");
    FasiDocCorrente = rec;
    ASSERT_TRUE(ScriviFasiDocXml(NomeFileFasiDoc(*doc, cartella)));
    crea(rec.fileXml);
  }
  // A purchase invoice whose received file was acquired into the folder.
  CreaArchivioVuoto(test::DocArchivio(5));
  SalvaDocumento(5, kFattureRiepilogo[0]);
  {
    std::optional<Documento> doc = LeggiDocumento(5, 2024, 0, 1);
    ASSERT_TRUE(doc);
    RecDatiAcqXml rec;
    rec.Fase1 = rec.Fase2 = true;
    rec.FileAcquisito = QStringLiteral("IT09876543210_a1B2c.xml.p7m");
    ASSERT_TRUE(ScriviDatiAcqXml(NomeFileFasiDoc(*doc, cartella), rec));
    crea(rec.FileAcquisito);
  }
  OpzioniRiep = OpzioniRiepilogo();
  SottoModoFE = 0;

  const SchemaColonneRiep vendite = ImpostaColonneRiepilogo(1, RiepilogoElettronici, false);
  const SchemaColonneRiep acquisti = ImpostaColonneRiepilogo(5, RiepilogoElettronici, false);
  // Where the additional fields stand in other modes, the three file columns stand here.
  const int fa = vendite.Posizione(ColonnaRiep::FasiFA);
  ASSERT_GT(fa, 0);
  EXPECT_EQ(vendite.Intestazioni.mid(fa, 4),
            (QStringList{QStringLiteral("F.A."), QStringLiteral("Documento Elettronico"),
                         QStringLiteral("Documento da Conservare"), QStringLiteral("Tipo Doc.")}));
  EXPECT_EQ(vendite.Intestazioni[fa - 1], QString::fromUtf8("Città"));
  EXPECT_EQ(acquisti.Intestazioni[acquisti.Posizione(ColonnaRiep::DocElettronico)], QString());
  EXPECT_EQ(ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false).Posizione(ColonnaRiep::FasiFA), 0);

  {
    TFormRiepil finestra(1, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    const auto cella = [&finestra](int numero, ColonnaRiep k) {
      for (const RigaRiepilogo& r : finestra.Righe())
        if (r.Numero == numero) return TestoCellaRiepilogo(finestra.Colonne(), k, r);
      return QStringLiteral("(assente)");
    };
    EXPECT_EQ(cella(1, ColonnaRiep::FasiFA), QStringLiteral("1-2"));
    EXPECT_EQ(cella(1, ColonnaRiep::DocElettronico), QStringLiteral("IT01234567890_00001.xml"));
    EXPECT_EQ(cella(1, ColonnaRiep::DocConservare), QStringLiteral("<<< Non trovato >>>"));
    EXPECT_EQ(cella(2, ColonnaRiep::FasiFA), QString());
    EXPECT_EQ(cella(2, ColonnaRiep::DocElettronico), QString());
    EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label26a"))->text(),
              QStringLiteral("Totali: (4 doc)      FE=1      da Conservare=0   >>> Non Trovati 1 <<<"));
    EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
        QString::fromUtf8("Vi è un Documento Elettronico non presente nella cartella: ") + cartella))
        << porta().testiMostrati().join(u'\n').toStdString();
  }
  // The header of invoice 1 now names its XML file; invoice 2 was left as it was.
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 1)->Testata.REC.nf_Xml, QStringLiteral("IT01234567890_00001"));
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 2)->Testata.REC.nf_Xml.trimmed(), QString());

  porta().messaggi.clear();
  {
    TFormRiepil finestra(5, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    ASSERT_EQ(finestra.Righe().size(), 1u);
    const RigaRiepilogo& r = finestra.Righe()[0];
    EXPECT_EQ(TestoCellaRiepilogo(finestra.Colonne(), ColonnaRiep::FasiFA, r), QStringLiteral("1-2"));
    EXPECT_EQ(TestoCellaRiepilogo(finestra.Colonne(), ColonnaRiep::DocElettronico, r), QString());
    EXPECT_EQ(TestoCellaRiepilogo(finestra.Colonne(), ColonnaRiep::DocConservare, r),
              QStringLiteral("IT09876543210_a1B2c.xml.p7m"));
    // Purchases count only the files to preserve.
    EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label26a"))->text(),
              QStringLiteral("Totali: (1 doc)      da Conservare=1"));
    EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }
  EXPECT_EQ(LeggiDocumento(5, 2024, 0, 1)->Testata.REC.nf_Xml, QStringLiteral("IT09876543210_a1B2c"));

  // Outside the dispatch sub-mode the header keeps its name.
  ASSERT_EQ(ModificaTestataRiepilogo(5, 2024, 0, 1, [](Rec_TestFatt2v& t) {
              t.nf_Xml = QStringLiteral("ALTRO");
              return true;
            }), 1);
  SottoModoFE = 1;
  {
    TFormRiepil finestra(5, RiepilogoElettronici, TuttoIlAnno());
    finestra.CaricaERiepiloga();
  }
  EXPECT_EQ(LeggiDocumento(5, 2024, 0, 1)->Testata.REC.nf_Xml, QStringLiteral("ALTRO"));
  SottoModoFE = 0;
  FeConservazioneOk = false;
}

// The summary with the exchange-system data lists those data first, each field in its column.
TEST_F(RiepilogoTest, IlRiepilogoConDatiSdiHaLeSueColonne) {
  std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, 1);
  ASSERT_TRUE(doc.has_value());
  doc->Testata.REC.sDati_SdI = QStringLiteral(
      "^1|TD01|FPR12|1|10/01/2024|12345|100,00|22,00|SDI-77|Consegnata|12/01/2024|");
  ASSERT_TRUE(ScriviDocumento(*doc, false, true));
  SottoModoFE = 2;
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoElettronici, false);
  EXPECT_TRUE(c.LayoutSdi);
  const QStringList attese = {
      "N.", "Progr.", "Stato FE", "Data emissione (SdI)", "Numero (SdI)", "Consegna (SdI)",
      "Data Cons (SdI)", "Nome", "Tipo doc (SdI)", "Documento Elettronico",
      "Documento da Conservare", "Sdi/file (SdI)", "Tipo fat (SdI)", "Identificativo (SdI)",
      "Imponibile (SdI)", "Imposta (SdI)", "Città", "Indirizzo", "CAP", "Pr", "Zona", "Data",
      "Fatt", "Stato", "Inc", "Cnt", "Imponibile", "Imposta", "Totale", "FE", "Partita IVA",
      "Codice Fiscale", "F.A.", "Tipo Doc.", "Incasso", "data", "Incassato", "da Incassare",
      "Progressivo", "Peso", "Omaggi", "Scadenze", "Ins.Utente", "Mod.Utente", "/B", "N/anno",
      "IVA 1", "Imp. 1", "Tax 1", "IVA 2", "Imp. 2", "Tax 2", "IVA 3", "Imp. 3", "Tax 3",
      "IVA 4", "Imp. 4", "Tax 4"};
  EXPECT_EQ(c.Intestazioni, attese);
  // A purchase summary has no "Stato FE"; other sub-modes keep the usual layout.
  EXPECT_EQ(ImpostaColonneRiepilogo(5, RiepilogoElettronici, false).Posizione(ColonnaRiep::StatoFE), 0);
  EXPECT_EQ(ImpostaColonneRiepilogo(5, RiepilogoElettronici, false).Intestazioni.value(2),
            QStringLiteral("Data emissione (SdI)"));

  const RisultatoCaricamento esito =
      CaricaRiepilogo(1, RiepilogoElettronici, TuttoIlAnno(), OpzioniRiepilogo());
  SottoModoFE = 0;
  EXPECT_FALSE(ImpostaColonneRiepilogo(1, RiepilogoElettronici, false).LayoutSdi);
  const RigaRiepilogo* r = nullptr;
  for (const RigaRiepilogo& x : esito.righe)
    if (x.Numero == 1) r = &x;
  ASSERT_NE(r, nullptr);
  const std::pair<ColonnaRiep, const char*> celle[] = {
      {ColonnaRiep::TipoFatSdi, "TD01"},          {ColonnaRiep::TipoDocSdi, "FPR12"},
      {ColonnaRiep::NumeroSdi, "1"},              {ColonnaRiep::DataEmissioneSdi, "10/01/2024"},
      {ColonnaRiep::IdentificativoSdi, "12345"},  {ColonnaRiep::ImponibileSdi, "100,00"},
      {ColonnaRiep::ImpostaSdi, "22,00"},         {ColonnaRiep::FileSdi, "SDI-77"},
      {ColonnaRiep::ConsegnaSdi, "Consegnata"},   {ColonnaRiep::DataConsSdi, "12/01/2024"}};
  for (const auto& [k, atteso] : celle)
    EXPECT_EQ(TestoCellaRiepilogo(c, k, *r), QString::fromUtf8(atteso)) << atteso;
}

// The packaging-levy columns: exemption, weights and levy of each document, blank past a
// 100.01% exemption, and their totals.
TEST(RiepilogoConaiTest, ColonneETotaliDelContributoConai) {
  struct Caso {
    const char* nome;
    float perc, lordo;
    double spese, peso;
    bool notaCredito;
  };
  const Caso casi[] = {{"metà esente", 50, 0, 10, 200, false},
                       {"esente del tutto", 100, 35, 0, 40, false},
                       {"oltre il 100%", 100.5f, 12, 4, 10, false},
                       {"nota di credito", 0, 0, 5, 30, true}};
  SchemaColonneRiep c;
  c.Tipo = 1;
  c.Conai = c.ConaiDettaglio = true;
  std::vector<RigaRiepilogo> righe;
  for (const Caso& k : casi) {
    Rec_TestFatt2v t;
    t.DGG = 1;
    t.DMM = 3;
    t.DAA = 2024;
    t.PercEsenzCONAI = k.perc;
    t.TotLordoCONAI = k.lordo;
    t.SPEVARIE = k.spese;
    t.TotalePeso = k.peso;
    t.NotaCreditoOk = k.notaCredito;
    righe.push_back(RigaDaTestata(t, static_cast<int>(righe.size()) + 1, 2024, 0));
  }
  const auto importo = [](double x) { return FormattaNumero(CodFormatoImporti, true, x); };
  const auto peso = [](double x) { return FormattaNumero(CodFormatoQuantita, true, x); };
  struct Atteso {
    double pesoEsente, pesoAss, lordo, esente, contributo;
  };
  // Worked by hand: gross = levy / (1 - exemption), or the stored gross at 100%.
  const Atteso attesi[] = {{100, 100, 20, 10, 10}, {40, 0, 35, 35, 0}, {0, 0, 0, 0, 0},
                           {0, -30, -5, 0, -5}};
  for (std::size_t i = 0; i < righe.size(); ++i) {
    SCOPED_TRACE(casi[i].nome);
    const RigaRiepilogo& r = righe[i];
    const Atteso& a = attesi[i];
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::PesoEsConai, r), peso(a.pesoEsente));
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::PesoAssConai, r), peso(a.pesoAss));
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::TotConai, r), importo(a.lordo));
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::ConaiEsente, r), importo(a.esente));
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::Conai, r), importo(a.contributo));
  }
  EXPECT_TRUE(TestoCellaRiepilogo(c, ColonnaRiep::PercEsConai, righe[0]).startsWith(u'5'));
  EXPECT_TRUE(TestoCellaRiepilogo(c, ColonnaRiep::PercEsConai, righe[0]).endsWith(u'%'));
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::PercEsConai, righe[2]), QString());
  EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::PercEsConai, righe[3]), QString());

  const TotaliRiepilogo t = CalcolaTotali(c, righe);
  EXPECT_DOUBLE_EQ(t.CU, 5.0);  // 10 + 0 - 5, the row past 100% left out
  EXPECT_DOUBLE_EQ(t.Peso, 220.0);
  EXPECT_DOUBLE_EQ(t.PesoEsente, 140.0);
  EXPECT_DOUBLE_EQ(t.PesoAssoggettato, 70.0);
  EXPECT_DOUBLE_EQ(t.ConaiLordo, 50.0);
  EXPECT_DOUBLE_EQ(t.ConaiEsente, 45.0);
  EXPECT_EQ(TestoConaiTotali(c, t), QStringLiteral("CONAI: Importo = ") + importo(50) +
                                        QStringLiteral("    Esente = ") + importo(45) +
                                        QStringLiteral("    Contributo = ") + importo(5));
  EXPECT_EQ(TestoPesoTotali(c, t), QStringLiteral("Peso = ") + peso(220) + QString(8, u' ') +
                                       QStringLiteral("CONAI: Esente = ") + peso(140) +
                                       QString(4, u' ') + QStringLiteral("Assoggettato = ") +
                                       peso(70));
  c.ConaiDettaglio = false;
  EXPECT_EQ(TestoConaiTotali(c, t), QString());
  EXPECT_EQ(TestoPesoTotali(c, t), QStringLiteral("Peso Totale  ") + peso(220));
}

// The document's folder from its row, the preview of its e-invoice and the first file of its
// folder on a double click, and the fixed reference date.
TEST_F(RiepilogoTest, CartellaAnteprimaEPrimoFileDelDocumentoDallaLista) {
  std::vector<QUrl> aperti;
  platform::ImpostaApriConProgrammaAssociato([&aperti](const QUrl& u) {
    aperti.push_back(u);
    return true;
  });
  std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, 1);
  ASSERT_TRUE(doc.has_value());
  doc->Testata.REC.FatturaPaOk = true;
  doc->Testata.REC.nf_Xml = QStringLiteral("IT01234567890_00001");
  ASSERT_TRUE(ScriviDocumento(*doc, false, true));
  DirFattureElettroniche = QDir(DirArchivi).filePath(QStringLiteral("FattureXml"));
  DataPcOk = false;
  DataRiferimento = 45300;
  OpzioniRiep = OpzioniRiepilogo();
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    // The type parameters of the summary's type were loaded by the window: the folder is on.
    CartellaDocumentoOk = true;
    ApriPrimoFileCartella = false;
    finestra.CaricaERiepiloga();
    auto* oggi = test::Controllo<QLabel>(finestra, QStringLiteral("Label_Oggi1"));
    EXPECT_FALSE(oggi->isHidden());
    EXPECT_EQ(oggi->text(), DateTimeInQDate(45300).toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"))->currentRow(), 1);
    ASSERT_FALSE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Cart"))->isHidden());
    test::Clicca(finestra, QStringLiteral("Button_Cart"));
    ASSERT_EQ(aperti.size(), 1u);
    const QString cartella = aperti[0].toLocalFile();
    EXPECT_TRUE(QFileInfo(cartella).isDir()) << cartella.toStdString();

    // "anteprima": the invoice's XML in its year folder, which is not there.
    auto* anteprima = test::Controllo<QRadioButton>(finestra, QStringLiteral("RadioButton_2cAnt"));
    ASSERT_FALSE(anteprima->isHidden());
    anteprima->setChecked(true);
    porta().messaggi.clear();
    finestra.JvSg1vDblClick(1);
    EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
        QStringLiteral("File fattura [IT01234567890_00001.xml] non trovato")))
        << porta().testiMostrati().join(u'\n').toStdString();
    porta().messaggi.clear();

    // "visualizza" with the type's choice: the first file of the document's folder.
    ApriPrimoFileCartella = true;
    QFile f(QDir(cartella).filePath(QStringLiteral("ordine.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    test::Controllo<QRadioButton>(finestra, QStringLiteral("RadioButton_2cVis"))->setChecked(true);
    finestra.JvSg1vDblClick(1);
    ASSERT_EQ(aperti.size(), 2u);
    EXPECT_EQ(QFileInfo(aperti[1].toLocalFile()).fileName(), QStringLiteral("ordine.pdf"));
    // Another row's document is not made the current one for good.
    EXPECT_EQ(TipoDocAttivo, 1);
  }
  DataPcOk = true;
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    EXPECT_TRUE(test::Controllo<QLabel>(finestra, QStringLiteral("Label_Oggi1"))->isHidden());
  }
  CartellaDocumentoOk = false;
  ApriPrimoFileCartella = false;
  platform::ImpostaApriConProgrammaAssociato({});
}

// The goods-destination columns take the labels the type gives the destination's fields.
TEST_F(RiepilogoTest, LeColonneDellaDestinazioneMerceUsanoLeEtichetteDelTipo) {
  TestoDestinazione3 = QStringLiteral("  Via consegna ");
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(2, RiepilogoDocumenti, false);
  TestoDestinazione3.clear();
  EXPECT_EQ(c.Intestazioni.value(c.Posizione(ColonnaRiep::NomeDest)), QStringLiteral("Nome Dest. Merce"));
  EXPECT_EQ(c.Intestazioni.value(c.Posizione(ColonnaRiep::IndDest)), QStringLiteral("Via consegna"));
  EXPECT_EQ(c.Intestazioni.value(c.Posizione(ColonnaRiep::CittaDest)),
            QString::fromUtf8("Città Dest. Merce"));
}

// The summary with the exchange-system data runs with four-digit years and gives the setting
// back when it ends.
TEST_F(RiepilogoTest, IlRiepilogoConDatiSdiUsaLAnnoAQuattroCifre) {
  AnnoDueCifreOk = true;
  std::vector<bool> visti;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&visti](QDialog& f) {
    visti.push_back(AnnoDueCifreOk);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  AzioneFE = 3;
  SottoModoFE = 2;
  ApriRiepilogo(1, RiepilogoElettronici);
  SottoModoFE = 0;
  ApriRiepilogo(1, RiepilogoElettronici);
  AzioneFE = 0;
  EXPECT_EQ(visti, (std::vector<bool>{false, true}));
  EXPECT_TRUE(AnnoDueCifreOk);
  AnnoDueCifreOk = false;
}

}  // namespace
}  // namespace qo

// Row commands and actions: posting, the posting question before a collection, the output
// window's number list, the transfer's year, the Filconad of every document.
namespace qo {
namespace {

// The grid row of a document number (0 when not listed).
int RigaDelDocumento(const TFormRiepil& finestra, int numero) {
  for (int riga = 1;; ++riga) {
    const RigaRiepilogo* r = finestra.RigaGriglia(riga);
    if (r == nullptr) return 0;
    if (r->Numero == numero) return riga;
  }
}

TEST_F(RiepilogoTest, ContabilizzaSoloSulDocumentoNonAncoraContabilizzato) {
  // Invoice 2 is posted (its posting mark set), invoice 3 is not.
  ASSERT_EQ(ModificaTestataRiepilogo(1, 2024, 0, 2, [](Rec_TestFatt2v& t) {
              t.ScaricatoMag = 1;
              return true;
            }),
            1);
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* contabilizza = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_ScarDoc"));
  ASSERT_TRUE(griglia && contabilizza);
  const int posta = RigaDelDocumento(finestra, 2), libera = RigaDelDocumento(finestra, 3);
  ASSERT_GT(posta, 0);
  ASSERT_GT(libera, 0);
  griglia->setCurrentCell(posta, 1);
  EXPECT_FALSE(contabilizza->isEnabled());
  // The lists' add and remove buttons need a document row; "Vis. solo Selezionati" a valid one.
  for (const char* nome : {"BitBtn8_RiBa", "BitBtn9_RiBa"})
    EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QLatin1String(nome))->isEnabled()) << nome;
  EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_VisSelzRiBa"))->isEnabled());
  griglia->setCurrentCell(libera, 1);
  EXPECT_TRUE(contabilizza->isEnabled());
  // A row past the documents: nothing to add, nothing to show.
  griglia->setCurrentCell(griglia->rowCount() - 1, 1);
  if (finestra.RigaGriglia(griglia->currentRow()) == nullptr) {
    EXPECT_FALSE(test::Controllo<QPushButton>(finestra, QStringLiteral("BitBtn8_RiBa"))->isEnabled());
    EXPECT_FALSE(contabilizza->isEnabled());
  }
}

TEST_F(RiepilogoTest, PrimaDellIncassoSiChiedeDiContabilizzareIlDocumento) {
  ASSERT_EQ(ModificaTestataRiepilogo(1, 2024, 0, 2, [](Rec_TestFatt2v& t) {
              t.ScaricatoMag = 1;
              return true;
            }),
            1);
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  // A posted document: no question.
  EXPECT_FALSE(finestra.ChiediContabilizzazione(RigaDelDocumento(finestra, 2)));
  EXPECT_TRUE(porta().messaggi.empty());
  // Not posted: the stored question; "No" opens nothing.
  const int riga = RigaDelDocumento(finestra, 3);
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(finestra.ChiediContabilizzazione(riga));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Documento non ancora contabilizzato.  Vuoi scaricarlo ora"));
  // "Si": the output window on that document, with the listed documents in its number list;
  // the row stays on the document afterwards.
  QString lista;
  int numero = 0;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    lista = test::Controllo<QLineEdit>(f, QStringLiteral("Edit_SoloN"))->text();
    numero = test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->value();
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  porta().Rispondi(RispostaSi);
  EXPECT_TRUE(finestra.ChiediContabilizzazione(riga));
  EXPECT_EQ(numero, 3);
  EXPECT_EQ(lista, QStringLiteral("1 2 3 4"));
  ASSERT_NE(finestra.RigaGriglia(griglia->currentRow()), nullptr);
  EXPECT_EQ(finestra.RigaGriglia(griglia->currentRow())->Numero, 3);
}

// The collection page's "Aggiungi" and "Agg.Tutti" ask the posting question for each document
// not yet posted before it goes into the list.
TEST_F(RiepilogoTest, LaListaDiIncassoChiedeDiContabilizzareIDocumentiNonContabilizzati) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoIncassi, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  ASSERT_NE(finestra.PagineIncassi, nullptr);
  std::vector<int> nonContabilizzati;
  for (int r = 1; const RigaRiepilogo* riga = finestra.RigaGriglia(r); ++r)
    if (TestoCellaRiepilogo(finestra.Colonne(), ColonnaRiep::Segno2, *riga).isEmpty())
      nonContabilizzati.push_back(r);
  ASSERT_FALSE(nonContabilizzati.empty());
  const QString domanda = QStringLiteral("Documento non ancora contabilizzato.  Vuoi scaricarlo ora");
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  griglia->setCurrentCell(nonContabilizzati.front(), 1);
  porta().Rispondi(RispostaNo);
  test::Clicca(*finestra.PagineIncassi->TabSheet4_IncMult, QStringLiteral("BitBtn8"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, domanda);
  EXPECT_EQ(finestra.PagineIncassi->ListaIncasso.Voci.size(), 1);
  porta().messaggi.clear();
  for (std::size_t k = 0; k < nonContabilizzati.size(); ++k) porta().Rispondi(RispostaNo);
  test::Clicca(*finestra.PagineIncassi->TabSheet4_IncMult, QStringLiteral("BitBtn_Inc_AggTutti"));
  // Besides the questions, the list warns once that the customers differ.
  EXPECT_EQ(std::count_if(porta().messaggi.begin(), porta().messaggi.end(),
                          [&](const auto& m) { return m.testo == domanda; }),
            static_cast<long>(nonContabilizzati.size()));
  porta().messaggi.clear();
}

TEST_F(RiepilogoTest, IlTrasferimentoCreaNellAnnoDiLavoroEAvvisa) {
  ServiziTrasferimenti().GestioneDocumento = [](int, int, int, int, int) {};
  AnnoLavoro = 2025;
  AnnoAttivo = 2024;
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  griglia->setCurrentCell(RigaDelDocumento(finestra, 2), 1);
  // The store of 2025 does not exist yet: its header, row and key files are created.
  for (int k = 0; k < 3; ++k) porta().Rispondi(RispostaSi);
  finestra.TrasferisciDocumentoRiga(1, 0, 1, false);
  EXPECT_EQ(AnnoAttivo, 2025);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QString::fromUtf8(
      "Il nuovo documento verrà creato nel contenitore dei documenti relativi all’anno 2025")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(LeggiDocumento(1, 2025, 0, 1).has_value())
      << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoTest, IlFilconadDiTuttiNonApreFinestreNeDichiaraSuccessoSenzaFile) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  // Four documents: the question first; no output window opens (the port would fail on it).
  porta().Rispondi(RispostaSi);
  finestra.EseguiSuDocumentiRiepilogo(false, 3);
  EXPECT_FALSE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("sono stati creati")))
      << porta().testiMostrati().join(u'\n').toStdString();
}

// "pec" of the double-click choice and the editor's save-and-send: the output service sends
// an electronic invoice at once and shows no window (one would fail the test); a document
// that is not an electronic invoice gets the window instead.
TEST_F(RiepilogoTest, LInvioPecImmediatoNonApreLaFinestraDiStampa) {
  FeInvioPecOk = true;
  InvioSdiPortaleOk = true;  // the sending is the mark "caricata sul portale"
  ASSERT_EQ(ModificaTestataRiepilogo(1, 2024, 0, 3, [](Rec_TestFatt2v& t) {
              t.FatturaPaOk = true;
              return true;
            }),
            1);
  {
    // The question whether the mail went (the posting after a dispatch), when asked.
    auto facoltativo = porta().Facoltativo();
    porta().Rispondi(RispostaNo);
  }
  ApriStampaDocumentiAnno(1, 2024, 3, 1, nullptr, 3);
  EXPECT_NE(LeggiDocumento(1, 2024, 0, 3)->Testata.REC.StampatoDoc3 & (1u << 3), 0u);
  bool aperta = false;
  porta().gestori[QStringLiteral("FormFattSt")] = [&aperta](QDialog& f) {
    aperta = true;
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaDocumentiAnno(1, 2024, 2, 1, nullptr, 3);
  EXPECT_TRUE(aperta);
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 2)->Testata.REC.StampatoDoc3 & (1u << 3), 0u);
  FeInvioPecOk = false;
  InvioSdiPortaleOk = false;
}

// "Fine" rewrites the row and runs the current-row reaction: the phase label under the grid
// says at once that the phases are concluded.
TEST_F(RiepilogoTest, FineAggiornaSubitoLEtichettaDelleFasi) {
  FasiLavorazione = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* etichetta = test::Controllo<QLabel>(finestra, QStringLiteral("Label_Fasi"));
  griglia->setCurrentCell(RigaDelDocumento(finestra, 3), 1);
  ASSERT_FALSE(etichetta->isHidden());
  EXPECT_FALSE(etichetta->text().contains(QStringLiteral("concluse")));
  test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_Fine"))->setChecked(true);
  test::Clicca(finestra, QStringLiteral("Button_Fasic"));
  EXPECT_TRUE(LeggiDocumento(1, 2024, 0, 3)->Testata.REC.FaseDocFineOk);
  EXPECT_EQ(etichetta->text(), QStringLiteral("<<< Fasi di lavorazione concluse >>>"));
  // "Tipo" shows the table of processing types; the row chosen is the document's type.
  QFile tabella(PercorsoTabella(NomeTabellaFasi(-1)));
  ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
  ASSERT_GT(tabella.write("1|Taglio\r\nTaglio laser\r\n2|Verniciatura\r\nVerniciatura\r\n"), 0);
  tabella.close();
  QString titolo;
  porta().gestori[QStringLiteral("FormTabell")] = [&titolo](QDialog& d) {
    titolo = d.windowTitle();
    auto& f = static_cast<TFormTabell&>(d);
    f.StringGrid1_Vis->setCurrentCell(2, 0);
    f.BitBtn1Click();
  };
  test::Clicca(finestra, QStringLiteral("Button_Fasia"));
  EXPECT_TRUE(titolo.contains(QStringLiteral("Tipo di lavorazione del documento")));
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 3)->Testata.REC.TipoLavDoc, 2);
  FasiLavorazione = 0;
}

}  // namespace
}  // namespace qo

// Checks, reverse order and the notes page of the summary.
namespace qo {
namespace {

// The text of invoice n's note of 2024, series A; empty when it has none.
QString TestoNotaFattura(int numero, bool* esiste = nullptr) {
  Documento fattura = test::DocArchivio(1);
  fattura.Numero = numero;
  if (esiste != nullptr) *esiste = QFile::exists(NomeFileNotaDoc(fattura));
  QTextDocument testo;
  CaricaNotaDoc(fattura, testo);
  return testo.toPlainText();
}

void ScriviNotaFattura(int numero, const QString& testo) {
  Documento fattura = test::DocArchivio(1);
  fattura.Numero = numero;
  QTextDocument nota;
  nota.setPlainText(testo);
  ASSERT_TRUE(SalvaNotaDoc(fattura, nota));
}

void AggiungiTesto(QTextEdit& editor, const QString& testo) {
  editor.moveCursor(QTextCursor::End);
  editor.insertPlainText(testo);
}

// Typed text is never dropped: a row change, a command that reads the note again and the
// closing of the window save it or ask; the page writes the note of the document it shows.
TEST_F(RiepilogoTest, LaPaginaNoteNonPerdeIlTestoScritto) {
  GestioneNoteDoc = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  ScriviNotaFattura(3, QStringLiteral("Consegna al magazzino di via Po"));
  OpzioniRiep = OpzioniRiepilogo();
  auto finestra = std::make_unique<TFormRiepil>(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra->CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(*finestra, QStringLiteral("JvSg1v"));
  auto* nota = test::Controllo<QTextEdit>(*finestra, QStringLiteral("RichEdit_Note2"));
  ASSERT_TRUE(griglia && nota);
  EXPECT_TRUE(test::Controllo<QPushButton>(*finestra, QStringLiteral("BitBtn_CreaNote"))
                  ->toolTip()
                  .endsWith(QStringLiteral("_Default.rtf")));

  // Changed, then another row: saved with "Si".
  griglia->setCurrentCell(3, 1);
  ASSERT_EQ(nota->toPlainText(), QStringLiteral("Consegna al magazzino di via Po"));
  AggiungiTesto(*nota, QStringLiteral(" entro venerdì"));
  porta().Rispondi(RispostaSi);
  griglia->setCurrentCell(2, 1);
  EXPECT_EQ(TestoNotaFattura(3), QStringLiteral("Consegna al magazzino di via Po entro venerdì"));
  // Invoice 2 has no note: an empty page that "Salva" turns into its note.
  EXPECT_TRUE(nota->toPlainText().isEmpty());
  EXPECT_FALSE(nota->isReadOnly());
  AggiungiTesto(*nota, QStringLiteral("Richiamare il cliente"));
  // "Annulla" keeps the text on the page, still the note of invoice 2.
  porta().Rispondi(RispostaAnnulla);
  griglia->setCurrentCell(1, 1);
  EXPECT_EQ(nota->toPlainText(), QStringLiteral("Richiamare il cliente"));
  test::Clicca(*finestra, QStringLiteral("BitBtn_SavNote"));
  EXPECT_EQ(TestoNotaFattura(2), QStringLiteral("Richiamare il cliente"));
  EXPECT_FALSE(nota->document()->isModified());

  // "Rileggi" on a document without note empties the page and creates nothing.
  griglia->setCurrentCell(2, 1);
  griglia->setCurrentCell(1, 1);
  EXPECT_TRUE(nota->toPlainText().isEmpty());
  test::Clicca(*finestra, QStringLiteral("BitBtn_VisNote"));
  bool esiste = true;
  TestoNotaFattura(1, &esiste);
  EXPECT_FALSE(esiste);
  EXPECT_TRUE(nota->toPlainText().isEmpty());

  // "Modifica" creates the note from the default (made from nothing), shows it in the viewer,
  // then in the page.
  bool vista = false;
  porta().gestori[QStringLiteral("TFormVisMan")] = [&vista](QDialog& d) {
    vista = static_cast<TFormVisMan&>(d).NuovoRichEdit->toPlainText().startsWith(u"T:");
    d.close();
  };
  test::Clicca(*finestra, QStringLiteral("BitBtn_ModNote"));
  EXPECT_TRUE(vista);
  const QString creata = TestoNotaFattura(1, &esiste);
  EXPECT_TRUE(esiste);
  EXPECT_TRUE(creata.startsWith(QStringLiteral("T:")));
  EXPECT_EQ(nota->toPlainText(), creata);

  // "No" drops the change; the file stays as it was.
  AggiungiTesto(*nota, QStringLiteral(" da buttare"));
  porta().Rispondi(RispostaNo);
  griglia->setCurrentCell(3, 1);
  EXPECT_EQ(TestoNotaFattura(1), creata);

  // "Cancella" asks, deletes the note and empties the page.
  porta().Rispondi(RispostaSi);
  test::Clicca(*finestra, QStringLiteral("BitBtn_CancNote"));
  TestoNotaFattura(3, &esiste);
  EXPECT_FALSE(esiste);
  EXPECT_TRUE(nota->toPlainText().isEmpty());
  // "Crea" makes it again from the default.
  test::Clicca(*finestra, QStringLiteral("BitBtn_CreaNote"));
  EXPECT_EQ(TestoNotaFattura(3), creata);

  // Closing the window with changed text asks too.
  AggiungiTesto(*nota, QStringLiteral(" ultima riga"));
  porta().Rispondi(RispostaSi);
  finestra->accept();
  EXPECT_TRUE(TestoNotaFattura(3).endsWith(QStringLiteral(" ultima riga")));
  finestra.reset();
  EXPECT_TRUE(porta().NonUsati().isEmpty()) << porta().NonUsati().join(u'\n').toStdString();
  GestioneNoteDoc = false;
}

// "Nome" of "Controlla" compares each document's VAT number (or tax code when the registry
// has no VAT number) with its counterpart in the customers' registry, then looks for repeated
// e-invoice file names.
TEST_F(RiepilogoTest, ControllaINominativiSullAnagrafica) {
  const auto cliente = [](const char* nome, const char* piva, const char* cf) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QString::fromUtf8(nome), ArchivioClienti, 1);
    ScriviCampoNum(testo, QString::fromUtf8(piva), ArchivioClienti, 9);
    ScriviCampoNum(testo, QString::fromUtf8(cf), ArchivioClienti, 10);
    std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
    EXPECT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
    return codice;
  };
  const std::int32_t conPiva = cliente("Ferramenta Rossi Snc", "01234567890", "");
  const std::int32_t senzaPiva = cliente("Mario Verdi", "", "vrdmra80a01h501u");
  ASSERT_FALSE(RicaricaArchiviVariati(AArtCliFor7, true, true));
  // Invoice 4 keeps a counterpart that is not in the registry.
  const struct {
    int numero;
    std::int32_t codice;
    const char* piva;
    const char* cf;
  } kLegami[] = {{1, conPiva, " 01234567890 ", ""},
                 {2, senzaPiva, "", " VRDMRA80A01H501U"},
                 {3, conPiva, "09999999999", ""}};
  for (const auto& l : kLegami) {
    std::optional<Documento> doc = LeggiDocumento(1, 2024, 0, l.numero);
    ASSERT_TRUE(doc);
    doc->Chiave.REC.NOMECLIFATT = l.codice;
    doc->Testata.REC.NOMECLIFATT = l.codice;
    doc->Testata.REC.PartitaIva = QString::fromUtf8(l.piva);
    doc->Testata.REC.CodiceFisc = QString::fromUtf8(l.cf);
    ASSERT_TRUE(ScriviDocumento(*doc, false, false));
  }
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* nome = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CtrlNome"));
  auto* num = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CtrlNum"));
  auto* controlla = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Ctrl"));
  // Invoices have the e-invoice columns: both boxes start ticked.
  ASSERT_TRUE(nome->isChecked() && num->isChecked());
  EXPECT_EQ(controlla->toolTip(),
            QString::fromUtf8("Controlla se il nome è presente nell’anagrafica e se il numero "
                              "documento è strettamente progressivo cosi pure se la data è in "
                              "progressione per tutti i documenti presenti nel riepilogo."));
  num->setChecked(false);
  EXPECT_EQ(controlla->toolTip(), QString::fromUtf8("Controlla se i Nominativi corrispondono a "
                                                    "quelli presenti nell’anagrafica."));
  porta().messaggi.clear();
  test::Clicca(finestra, QStringLiteral("Button_Ctrl"));
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join(u'\n').toStdString();
  EXPECT_TRUE(testi[0].endsWith(QStringLiteral(
      "Risultano delle incongruenze. Controllare: i Nominativi dei seguenti documenti (3) (4) .")))
      << testi[0].toStdString();
  EXPECT_TRUE(testi[1].contains(
      QStringLiteral("Non vi sono duplicati fra i Nomi File delle Fatture Elettroniche")));
  nome->setChecked(false);
  EXPECT_FALSE(controlla->isEnabled());
  num->setChecked(true);
  EXPECT_TRUE(controlla->isEnabled());
  EXPECT_TRUE(controlla->toolTip().startsWith(QStringLiteral("Controlla se il numero documento")));
}

// The electronic-document check lists the pairs of rows sharing a file, in either column.
TEST_F(RiepilogoTest, ControllaFileFEElencaIDuplicatiDelleDueColonne) {
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoElettronici, false);
  ASSERT_GT(c.Posizione(ColonnaRiep::DocElettronico), 0);
  ASSERT_GT(c.Posizione(ColonnaRiep::DocConservare), 0);
  std::vector<RigaRiepilogo> righe;
  const char* file[][2] = {{"IT01_001.xml", "a.p7m"},
                           {"IT01_002.xml", "a.p7m"},
                           {"IT01_001.xml", "c.p7m"}};
  for (int i = 0; i < 3; ++i) {
    Documento d = DocumentoRiepilogo(1, kFattureRiepilogo[i]);
    RigaRiepilogo r = RigaDaTestata(d.Testata.REC, i + 1, 2024, 0);
    r.FileElettronico = QString::fromUtf8(file[i][0]);
    r.FileConservare = QString::fromUtf8(file[i][1]);
    righe.push_back(r);
  }
  std::vector<const RigaRiepilogo*> puntatori;
  for (const RigaRiepilogo& r : righe) puntatori.push_back(&r);
  bool ok = true;
  EXPECT_EQ(ControllaFileFE(c, puntatori, ok),
            QStringLiteral("Risultano delle incongruenze. Controllare:\r\n I file FE dei seguenti "
                           "documenti (1-3) .\r\n I file da conservare dei seguenti documenti "
                           "(1-2) ."));
  EXPECT_FALSE(ok);
  // Files missing from their folder are not the same file.
  righe[2].FileElettronico = QString::fromLatin1(TestoFileNonTrovato);
  righe[0].FileElettronico = QString::fromLatin1(TestoFileNonTrovato);
  righe[1].FileConservare = QStringLiteral("b.p7m");
  EXPECT_EQ(ControllaFileFE(c, puntatori, ok),
            QStringLiteral("Non vi sono duplicati fra i file delle Fatture Elettroniche"));
  EXPECT_TRUE(ok);
}

// In the electronic-document modes "Num." starts unticked and "Nome" looks for duplicates.
TEST_F(RiepilogoTest, NeiModiElettroniciNomeCercaIDuplicati) {
  OpzioniRiep = OpzioniRiepilogo();
  for (const int modo : {RiepilogoElettronici, RiepilogoDocumenti}) {
    TFormRiepil finestra(2, modo, TuttoIlAnno());
    auto* nome = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CtrlNome"));
    auto* num = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CtrlNum"));
    const bool fe = modo == RiepilogoElettronici;
    EXPECT_EQ(num->isChecked(), !fe);
    // Delivery notes have no e-invoice columns.
    EXPECT_EQ(nome->isChecked(), fe);
    EXPECT_EQ(nome->toolTip(),
              fe ? QStringLiteral("Consente di controllare se vi sono dei duplicati nei nomi dei "
                                  "file dei documenti elettronici")
                 : QString::fromUtf8("Consente di controllare se i Nominativi corrispondono a "
                                     "quelli presenti nell’anagrafica."));
  }
}

// "Ordine inverso dei documenti": kept between runs, the last document first, the numbering
// check reading the list backwards; with an automatic order, that order descending.
TEST_F(RiepilogoTest, OrdineInversoDeiDocumenti) {
  OpzioniRiep = OpzioniRiepilogo();
  RiepilogoOrdineInversoOk = true;
  const auto numeri = [](TFormRiepil& f) {
    QStringList n;
    auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
    const int colonna = f.Colonne().Posizione(ColonnaRiep::Numero);
    for (int r = 1; r <= 4; ++r) n << griglia->Cella(colonna, r);
    return n.join(u',');
  };
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    auto* inverso = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_OrInv"));
    ASSERT_TRUE(inverso->isChecked());
    finestra.CaricaERiepiloga();
    EXPECT_EQ(numeri(finestra), QStringLiteral("4,3,2,1"));
    // Column 0 still counts 1, 2, 3, ...
    EXPECT_EQ(test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"))->Cella(0, 1),
              QStringLiteral("1"));
    test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_CtrlNome"))->setChecked(false);
    porta().messaggi.clear();
    test::Clicca(finestra, QStringLiteral("Button_Ctrl"));
    EXPECT_EQ(porta().testiMostrati(),
              QStringList{QStringLiteral("La numerazione e le date dei documenti risultano esatte")});
    // The choice is kept for the next run as soon as it changes.
    inverso->setChecked(false);
    EXPECT_FALSE(RiepilogoOrdineInversoOk);
    inverso->setChecked(true);
  }
  // With an automatic order (by number) the order runs descending.
  OrdineRiepilogo = 3;
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    EXPECT_EQ(numeri(finestra), QStringLiteral("4,3,2,1"));
  }
  RiepilogoOrdineInversoOk = false;
  {
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    EXPECT_EQ(numeri(finestra), QStringLiteral("1,2,3,4"));
  }
  OrdineRiepilogo = 0;
}

}  // namespace
}  // namespace qo

// Column order, column widths, the totals print choice, the found cell and the window's place.
namespace qo {
namespace {

TEST_F(RiepilogoTest, NomiDelleImpostazioniEOrdineDelleColonne) {
  // The electronic-documents summary keeps one column set per action and sub-mode.
  EXPECT_EQ(
      NomeImpostazioniRiepilogo(QStringLiteral("/d/Pst__1A_3.dat"), RiepilogoElettronici, 2, 1),
      QStringLiteral("Pst__1A_3_2_1"));
  EXPECT_EQ(NomeImpostazioniRiepilogo(QStringLiteral("/d/Pst__1A_1.dat"), RiepilogoDocumenti, 2, 1),
            QStringLiteral("Pst__1A_1"));
  EXPECT_EQ(NomeImpostazioniDettaglio(QStringLiteral("Pst__1A_1")),
            QStringLiteral("Pst__1A_1_Dett"));
  EXPECT_EQ(NomeImpostazioniRegistro(QStringLiteral("Pst__1A_2")), QStringLiteral("Pst__1A_2_Reg"));
  AzioneFE = 1;
  SottoModoFE = 0;
  const QString prima = TFormRiepil(1, RiepilogoElettronici, TuttoIlAnno()).NomeImpostazioni();
  AzioneFE = 2;
  const QString seconda = TFormRiepil(1, RiepilogoElettronici, TuttoIlAnno()).NomeImpostazioni();
  EXPECT_TRUE(prima.endsWith(QStringLiteral("_1_0"))) << prima.toStdString();
  EXPECT_NE(NomeFileColonneDefault(prima), NomeFileColonneDefault(seconda));

  // The editor's rows: 3|1|2| on four columns gives 3, 1, 2, 4; a field that is 0, beyond
  // the columns or not a number gives the row's own number; empty is the default order.
  const struct {
    const char* ordine;
    int conta;
    std::vector<int> attese;
  } casi[] = {{"3|1|2|", 5, {3, 1, 2, 4}},
              {"0|9|x|2|", 5, {1, 2, 3, 2}},
              {"", 4, {1, 2, 3}},
              {"2|", 1, {}}};
  for (const auto& caso : casi)
    EXPECT_EQ(OrdineColonneEditor(QLatin1String(caso.ordine), caso.conta), caso.attese)
        << caso.ordine;
  EXPECT_EQ(TestoOrdineColonne({QStringLiteral("3"), QStringLiteral("1|"), QStringLiteral("2\t")}),
            QStringLiteral("3|1 |2|"));
}

// The lines of a settings file, without line ends.
QStringList RigheFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList righe = QString::fromLatin1(f.readAll()).split(u'\n');
  for (QString& r : righe) r = r.trimmed();
  return righe;
}

TEST_F(RiepilogoTest, LEditorDellOrdineDelleColonneRiordinaESiSalva) {
  OpzioniRiep = OpzioniRiepilogo();
  RiepilogoStampaTotaliOk = false;
  RiepilogoStampaTotali = 0;
  QStringList predefinite;
  QString file;
  {
    TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
    predefinite = f.Colonne().Intestazioni;
    f.CaricaERiepiloga();
    file = f.FileImpostazioni();
    auto* pannello = test::Controllo<QWidget>(f, QStringLiteral("Panel_ClOrd"));
    auto* editor = test::Controllo<platform::Griglia>(f, QStringLiteral("StringGrid_ClOrd"));
    EXPECT_TRUE(pannello->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox_ClPers"));
    EXPECT_FALSE(pannello->isHidden());
    ASSERT_EQ(editor->rowCount(), predefinite.size());
    EXPECT_EQ(editor->Cella(0, 0), QStringLiteral("N."));
    EXPECT_EQ(editor->Cella(1, 0), QStringLiteral("Colonna"));
    EXPECT_EQ(editor->Cella(1, 2), predefinite[2]);
    // Column 1 moved one place down, then the last row cannot go further down.
    editor->setCurrentCell(1, 0);
    test::Clicca(f, QStringLiteral("Button_ClGiu"));
    EXPECT_EQ(editor->Cella(0, 1), QStringLiteral("2"));
    EXPECT_EQ(editor->Cella(0, 2), QStringLiteral("1"));
    EXPECT_EQ(editor->currentRow(), 2);
    EXPECT_TRUE(test::Controllo<QPushButton>(f, QStringLiteral("Button_ClSu"))->isEnabled());
    editor->setCurrentCell(editor->rowCount() - 1, 0);
    test::Clicca(f, QStringLiteral("Button_ClSu"));
    EXPECT_EQ(editor->currentRow(), editor->rowCount() - 2);
    editor->setCurrentCell(editor->rowCount() - 1, 0);
    f.findChild<QPushButton*>(QStringLiteral("Button_ClGiu"))->setEnabled(true);
    test::Clicca(f, QStringLiteral("Button_ClGiu"));
    EXPECT_EQ(editor->currentRow(), editor->rowCount() - 1);
    EXPECT_FALSE(test::Controllo<QPushButton>(f, QStringLiteral("Button_ClGiu"))->isEnabled());
    // Put the last two back as they were, so only columns 1 and 2 are swapped.
    test::Clicca(f, QStringLiteral("Button_ClSu"));
    // "Rivisualizza" shows the list in the edited order.
    test::Clicca(f, QStringLiteral("Button_Agg"));
    EXPECT_EQ(f.Colonne().Intestazioni[1], predefinite[2]);
    EXPECT_EQ(f.Colonne().Intestazioni[2], predefinite[1]);
    auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
    EXPECT_EQ(griglia->Cella(1, 0), predefinite[2]);
    // "Stampa Totali" shows what to print; "Salva" keeps both and the order.
    auto* gruppo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_Tot"));
    EXPECT_TRUE(gruppo->isHidden());
    EXPECT_EQ(gruppo->Voci().value(2), QStringLiteral("solo Tot. da Incassare"));
    test::Clicca(f, QStringLiteral("CheckBox_StTot"));
    EXPECT_FALSE(gruppo->isHidden());
    gruppo->ImpostaItemIndex(3);
    test::Clicca(f, QStringLiteral("Button_Sav1"));
  }
  const QStringList righe = RigheFile(file);
  ASSERT_GE(righe.size(), 21);
  EXPECT_EQ(righe[0], QStringLiteral("Vesione310317"));
  EXPECT_EQ(righe[1], QStringLiteral("1"));
  EXPECT_EQ(righe[3], QStringLiteral("1"));
  EXPECT_EQ(righe[4], QStringLiteral("3"));
  EXPECT_TRUE(righe[7].startsWith(QStringLiteral("2|1|3|"))) << righe[7].toStdString();

  // The next opening applies the order and shows the saved choices; "Ripristina" gives the
  // default order back in the editor.
  TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
  EXPECT_EQ(f.Colonne().Intestazioni[1], predefinite[2]);
  auto* editor = test::Controllo<platform::Griglia>(f, QStringLiteral("StringGrid_ClOrd"));
  EXPECT_EQ(editor->Cella(0, 1), QStringLiteral("2"));
  EXPECT_EQ(editor->Cella(1, 1), predefinite[2]);
  EXPECT_TRUE(f.StampaTotaliScelta());
  EXPECT_EQ(f.StampareTotaliScelta(), 3);
  EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("Panel_ClOrd"))->isHidden());
  test::Clicca(f, QStringLiteral("Button_ClDef"));
  EXPECT_EQ(editor->Cella(0, 1), QStringLiteral("1"));
  EXPECT_EQ(editor->Cella(1, 1), predefinite[1]);
  // Shown, "N." takes 12% of the editor's width.
  f.show();
  test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"))
      ->setCurrentWidget(test::Controllo<QWidget>(f, QStringLiteral("TabSheet4_Par")));
  QApplication::processEvents();
  EXPECT_EQ(editor->LarghezzaColonna(0), std::lround(editor->viewport()->width() * 0.12));
  f.hide();
}

TEST_F(RiepilogoTest, LarghezzeBloccateEPosizioneTornanoAllaRiapertura) {
  OpzioniRiep = OpzioniRiepilogo();
  OpzioniRiep.RicercheInSuccessione = true;  // no automatic start
  QString nome;
  int larghezza = 0;
  bool ripeti = false;
  QSize misura, chiusa;
  std::function<void(TFormRiepil&)> azione;
  porta().gestori[QStringLiteral("FormRiepil")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRiepil&>(d);
    nome = f.NomeImpostazioni();
    auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
    larghezza = griglia->LarghezzaColonna(2);
    ripeti = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_InSucc"))->isChecked();
    misura = f.size();
    azione(f);
    f.accept();
  };
  const auto voce = [](TFormRiepil& f, const char* nome) {
    QAction* a = f.findChild<QAction*>(QLatin1String(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  };
  bool trovati = false;
  // First run: a width set by hand is locked and saved, the window made smaller.
  azione = [&](TFormRiepil& f) {
    test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"))->ImpostaLarghezzaColonna(2, 77);
    voce(f, "BloccaeMemorizza1");
    f.resize(f.width() - 40, f.height() + 10);
    chiusa = f.size();
  };
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_TRUE(ripeti);  // "Ripeti" shows the choice of successive searches
  EXPECT_TRUE(QFileInfo::exists(PercorsoFileColonne(nome)));
  // Second run: the saved width and size; "Automatica" forgets the width and fits it.
  azione = [&](TFormRiepil& f) {
    voce(f, "Automatica1");
    EXPECT_NE(test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"))->LarghezzaColonna(2),
              77);
  };
  OpzioniRiep.RicercheInSuccessione = false;
  MostraRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), trovati);
  EXPECT_FALSE(ripeti);
  EXPECT_EQ(larghezza, 77);
  EXPECT_EQ(misura, chiusa);
  EXPECT_FALSE(QFileInfo::exists(PercorsoFileColonne(nome)));
  // The rows grid and the register grid have their own commands.
  for (const char* n : {"LarghezzaColonneAutomaticaDett", "BloccaeMemorizzaDett", "OttimizzaDett"})
    EXPECT_NE(
        TFormRiepil(1, RiepilogoDocumenti, TuttoIlAnno()).findChild<QAction*>(QLatin1String(n)),
        nullptr)
        << n;
  TFormRiepil registro(1, RiepilogoRegistroIva, TuttoIlAnno());
  for (const char* n : {"LarghezzaColonneAutomatica2Reg", "BloccaeMemorizza2Reg", "Ottimizza1Reg"})
    EXPECT_NE(registro.findChild<QAction*>(QLatin1String(n)), nullptr) << n;
  OpzioniRiep.RicercheInSuccessione = false;
}

TEST_F(RiepilogoTest, LaCellaTrovataSiVedeSopraLaSelezione) {
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  RigaRiepilogo r;
  // Found colours win over the selected-row colour; "Totale" is darkened by 12 as always.
  EXPECT_EQ(ColoreSfondoRiga(c, ColonnaRiep::Data, r, 3, true, 2), 0x00F200);
  EXPECT_EQ(ColoreSfondoRiga(c, ColonnaRiep::Data, r, 3, true, 1), 0xA6FFA6);
  EXPECT_EQ(ColoreSfondoRiga(c, ColonnaRiep::Totale, r, 3, false, 1),
            CambiaLuminosita(0xA6FFA6, -12));
  EXPECT_EQ(ColoreSfondoRiga(c, ColonnaRiep::Data, r, 3, true), 0xC4C4FF);

  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
  f.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
  const int data = f.Colonne().Posizione(ColonnaRiep::Data);
  const int numero = f.Colonne().Posizione(ColonnaRiep::Numero);
  griglia->setCurrentCell(2, data);
  CellaTrovata = Cella{data, 2};
  EXPECT_EQ(griglia->AspettoDi(data, 2).sfondo, QColor(0x00, 0xF2, 0x00));
  EXPECT_EQ(griglia->AspettoDi(numero, 2).sfondo, QColor(0xA6, 0xFF, 0xA6));
  CellaTrovata = Cella{};
}

// "Default" (Button_DefUt) and "Leggi" (Button_LegConf) both put a stored selection of
// columns into the column list, letter by letter ("S" ticked), and the grid then shows only the
// ticked columns; a cancelled "Leggi" changes nothing.
TEST_F(RiepilogoTest, DefaultAndNamedColumnSetsTickTheListAndShowTheColumns) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
  f.CaricaERiepiloga();
  auto* lista = test::Controllo<QListWidget>(f, QStringLiteral("CheckListBox_Vis"));
  auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
  ASSERT_TRUE(lista && griglia && lista->count() > 4);
  const auto nascosta = [griglia](int colonna) {
    return griglia->isColumnHidden(griglia->Modello().ColonnaVista(colonna));
  };
  const auto spuntaTutte = [lista] {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(Qt::Checked);
  };
  // Column 2 unticked in the default set, column 3 in the named one.
  lista->item(2)->setCheckState(Qt::Unchecked);
  test::Clicca(f, QStringLiteral("Button_SavUt"));
  spuntaTutte();
  lista->item(3)->setCheckState(Qt::Unchecked);
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("senza tre"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  test::Clicca(f, QStringLiteral("Button_SavConf"));

  struct Caso {
    const char* pulsante;
    int spenta;
  };
  for (const Caso& c : {Caso{"Button_DefUt", 2}, Caso{"Button_LegConf", 3}}) {
    SCOPED_TRACE(c.pulsante);
    spuntaTutte();
    test::Clicca(f, QString::fromLatin1(c.pulsante));
    for (int i = 1; i < 5; ++i) {
      EXPECT_EQ(lista->item(i)->checkState() == Qt::Checked, i != c.spenta) << i;
      EXPECT_EQ(nascosta(i), i == c.spenta) << i;
    }
  }
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) { d.reject(); };
  test::Clicca(f, QStringLiteral("Button_LegConf"));
  EXPECT_EQ(lista->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(lista->item(3)->checkState(), Qt::Unchecked);
}

TEST_F(RiepilogoTest, PulsantiDellaListaColonneEColoriDelRegistro) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil f(1, RiepilogoDocumenti, TuttoIlAnno());
  f.CaricaERiepiloga();
  const QString file = NomeFileColonneDefault(f.NomeImpostazioni());
  auto* lista = test::Controllo<QListWidget>(f, QStringLiteral("CheckListBox_Vis"));
  lista->item(2)->setCheckState(Qt::Unchecked);
  test::Clicca(f, QStringLiteral("Button_SavUt"));
  EXPECT_EQ(LoadColAttive(file).left(3), QStringLiteral("SSN"));
  const QString avviso = QString::fromUtf8(
      "La sequenza delle colonne da visualizzare è stata salvata in quella di Default");
  EXPECT_EQ(porta().testiMostrati().count(avviso), 1);
  // Every column ticked: the default file goes, which is the same set.
  lista->item(2)->setCheckState(Qt::Checked);
  test::Clicca(f, QStringLiteral("Button_SavUt"));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(porta().testiMostrati().count(avviso), 2);

  // Button_OptCol: without the header row no column gets wider and some get narrower; the
  // second press counts the header again.
  auto* griglia = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg1v"));
  const auto larghezze = [griglia] {
    std::vector<int> l;
    for (int c = 1; c < griglia->columnCount(); ++c) l.push_back(griglia->LarghezzaColonna(c));
    return l;
  };
  f.OttimizzaLarghezze(0);
  const std::vector<int> conIntestazione = larghezze();
  f.Button_OptColClick();
  const std::vector<int> senza = larghezze();
  bool piuStretta = false;
  for (std::size_t i = 0; i < senza.size(); ++i) {
    EXPECT_LE(senza[i], conIntestazione[i]) << i;
    piuStretta = piuStretta || senza[i] < conIntestazione[i];
  }
  EXPECT_TRUE(piuStretta);
  f.Button_OptColClick();
  EXPECT_EQ(larghezze(), conIntestazione);

  // The register grid: alternate rows, "%IVA" and "Imposta" darker and navy, "Imponibile"
  // 0x000080, "N.Doc" red; in "solo IVA" one position may stand for two columns.
  ColoreRigheAlterne = 0xF0E0D0;
  ColonneRegistroRiepilogo c;
  c.NDoc = 4;
  c.Iva = 6;
  c.Imponibile = 7;
  c.Imposta = 8;
  EXPECT_EQ(ColoreSfondoRegistro(c, 1, 1), 0xFFFFFF);
  EXPECT_EQ(ColoreSfondoRegistro(c, 1, 2), 0xF0E0D0);
  EXPECT_EQ(ColoreSfondoRegistro(c, 8, 2), CambiaLuminosita(0xF0E0D0, -6));
  EXPECT_EQ(ColoreSfondoRegistro(c, 6, 1), CambiaLuminosita(0xFFFFFF, -6));
  EXPECT_EQ(ColoreTestoRegistro(c, 6), 0x800000);
  EXPECT_EQ(ColoreTestoRegistro(c, 8), 0x800000);
  EXPECT_EQ(ColoreTestoRegistro(c, 7), 0x000080);
  EXPECT_EQ(ColoreTestoRegistro(c, 4), 0x0000FF);
  EXPECT_EQ(ColoreTestoRegistro(c, 1), 0);
  c.Imposta = 7;  // "solo IVA": taxable and tax share a place; the tax colour holds
  EXPECT_EQ(ColoreTestoRegistro(c, 7), 0x800000);
}

}  // namespace
}  // namespace qo

#include "foundation/files/paths.h"
#include "platform/file_io.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSpinBox>

namespace qo {
namespace {

// --- The summary options dialog: range, series, modes, searches, quick ranges, phases.

// Saves the range size of a type's parameters (and its last number) as its own files.
void ImpostaTipoRiepilogo(int tipo, int intervallo, int ultimoNumero) {
  CaricaParamDoc(tipo, BollettarioCorrente(tipo), NomeFileSysDoc(tipo));
  IntervalloRiepilogo = intervallo;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(tipo)));
  Documento archivio = test::DocArchivio(tipo);
  archivio.Bollettario = BollettarioCorrente(tipo);
  archivio.Numero = ultimoNumero;
  ASSERT_TRUE(ScriviUltimoNumero(archivio));
}

TEST_F(RiepilogoTest, LIntervalloPropostoSegueIParametriDelTipoAperto) {
  struct Caso {
    int intervallo;
    int modo;
    int da;
  };
  // "Un intervallo di documenti pari a" 50 on last number 120: the last 50; -10: from 10;
  // 0, or any mode but the document summary: from 1.
  const Caso casi[] = {{50, RiepilogoDocumenti, 71},
                       {-10, RiepilogoDocumenti, 10},
                       {0, RiepilogoDocumenti, 1},
                       {50, RiepilogoRegistroIva, 1}};
  for (const Caso& c : casi) {
    ImpostaTipoRiepilogo(1, c.intervallo, 120);
    // The type loaded last is another one, with its own size.
    ImpostaTipoRiepilogo(2, 7, 4);
    int da = -1, a = -1;
    porta().gestori[QStringLiteral("FormRiepDt")] = [&da, &a](QDialog& f) {
      da = test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit1"))->value();
      a = test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit2"))->value();
      test::Clicca(f, QStringLiteral("BitBtn2"));
    };
    ApriRiepilogo(1, c.modo);
    EXPECT_EQ(a, 120) << c.intervallo << " " << c.modo;
    EXPECT_EQ(da, c.da) << c.intervallo << " " << c.modo;
  }
}

TEST_F(RiepilogoTest, CambiandoAnnoOBollettarioLIntervalloSiRicalcola) {
  NumBollettari[SlotTipoBollettario(1)] = 2;
  ImpostaTipoRiepilogo(1, 0, 120);
  Documento serieB = test::DocArchivio(1);
  serieB.Bollettario = 1;
  serieB.Numero = 30;
  ASSERT_TRUE(ScriviUltimoNumero(serieB));
  TFormRiepDt finestra(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  auto* a = test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit2"));
  EXPECT_EQ(a->value(), 120);
  // The second series has its own numbering.
  auto* serie = test::Controllo<platform::GruppoRadio>(finestra, QStringLiteral("RadioGroup3"));
  serie->Pulsante(1)->click();
  EXPECT_EQ(BollettarioCorrente(1), 1);
  EXPECT_EQ(a->value(), 30);
  // Another year: its dates, and no number file there. The year is the dialog's own: the
  // editor's document (an invoice of 2024, from the fixture) keeps its year.
  test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit3_Anno"))->setValue(2023);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(test::Controllo<QDateEdit>(finestra, QStringLiteral("DateTimePicker2"))->date(),
            QDate(2023, 12, 31));
  EXPECT_EQ(a->value(), 0);
  EXPECT_EQ(test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit1"))->value(), 1);
}

TEST_F(RiepilogoTest, PiuBollettariPrendeTuttaLaNumerazioneEAccendeLeSerie) {
  NumBollettari[SlotTipoBollettario(1)] = 3;
  ImpostaTipoRiepilogo(1, 0, 120);
  ImpostaBollettario(1);
  TFormRiepDt finestra(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  auto* lista = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Boll"));
  const auto spunte = [lista] {
    QString s;
    for (int i = 0; i < lista->count(); ++i)
      s += lista->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
    return s;
  };
  auto* piu = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_PiuBol"));
  piu->click();
  EXPECT_EQ(test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit1"))->value(), 1);
  EXPECT_EQ(test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit2"))->value(),
            NessunLimiteRiepilogo);
  EXPECT_EQ(spunte(), QStringLiteral("SSS"));
  EXPECT_EQ(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_AttDis"))->text(),
            QStringLiteral("Disattiva tutti"));
  // Unticked, the single series of the radio group and its own numbers come back.
  piu->click();
  EXPECT_EQ(test::Controllo<QSpinBox>(finestra, QStringLiteral("SpinEdit2"))->value(), 0);
  EXPECT_EQ(spunte(), QStringLiteral("NSN"));
  // A second tick in the same dialog switches them all off.
  piu->click();
  EXPECT_EQ(spunte(), QStringLiteral("NNN"));
  test::Clicca(finestra, QStringLiteral("Button_AttDis"));
  EXPECT_EQ(spunte(), QStringLiteral("SSS"));
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  ASSERT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().Bollettari, QStringLiteral("ABC"));
}

TEST_F(RiepilogoTest, GliIncassiPartonoDaiNonIncassatiConIGruppiBloccati) {
  ImpostaTipoRiepilogo(1, 0, 120);
  bool bloccati = false, sbloccati = false;
  int incassati = -1;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&](QDialog& f) {
    auto* gruppo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup2"));
    incassati = gruppo->ItemIndex();
    bloccati = !gruppo->isEnabled() &&
               !test::Controllo<QWidget>(f, QStringLiteral("RadioGroup_St"))->isEnabled();
    test::Clicca(f, QStringLiteral("CheckBox_Mod"));
    sbloccati = gruppo->isEnabled();
    // "da N." 3 saved as the default of the collections.
    test::Clicca(f, QStringLiteral("RadioButton1"));
    test::Controllo<QSpinBox>(f, QStringLiteral("SpinEdit1"))->setValue(3);
    test::Clicca(f, QStringLiteral("Button_def"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  SceltaRiepilogo s;
  ASSERT_TRUE(ChiediDatiRiepilogo(1, 2024, RiepilogoIncassi, s));
  EXPECT_EQ(incassati, 2);
  EXPECT_TRUE(bloccati);
  EXPECT_TRUE(sbloccati);
  EXPECT_EQ(s.Incassati, 2);
  EXPECT_EQ(s.DaNumero, 3);
  EXPECT_EQ(RiepDettIncassiPeriodo, 2);
  EXPECT_EQ(RiepDettIncassiValore, 3);
  EXPECT_EQ(RiepDettPagamentiPeriodo, 0);
  // The next opening proposes it.
  const DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoIncassi, 1, 2024);
  EXPECT_EQ(d.Intervallo, 1);
  EXPECT_EQ(d.DaNumero, 3);
  // "da data" keeps the day + 35 month + 500 year key of the first date.
  TFormRiepDt finestra(d);
  test::Clicca(finestra, QStringLiteral("RadioButton2"));
  test::Controllo<QDateEdit>(finestra, QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 3, 5));
  test::Clicca(finestra, QStringLiteral("Button_def"));
  EXPECT_EQ(RiepDettIncassiPeriodo, 3);
  EXPECT_EQ(RiepDettIncassiValore, 5 + 35 * 3 + 500 * 2024);
  EXPECT_EQ(DatiRiepDtIniziali(RiepilogoIncassi, 1, 2024).DaData, QDate(2024, 3, 5));
  // In the document summary the groups are free and the lock is not there.
  TFormRiepDt documenti(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  EXPECT_TRUE(test::Controllo<QWidget>(documenti, QStringLiteral("CheckBox_Mod"))->isHidden());
  EXPECT_TRUE(test::Controllo<QWidget>(documenti, QStringLiteral("RadioGroup2"))->isEnabled());
  EXPECT_TRUE(test::Controllo<QWidget>(documenti, QStringLiteral("Button_def"))->isHidden());
}

TEST_F(RiepilogoTest, IlRegistroIvaNonSiFiltraPerCliente) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoRegistroIva, 1, 2024);
  d.CliFor = true;
  d.CodiceCliFor = 5;
  d.NomeCliFor = QStringLiteral("Ferramenta Rossi Snc");
  d.Ricerca1 = true;
  d.ValoreRicerca1 = QStringLiteral("rossi");
  SceltaRiepilogo s;
  OpzioniRiepilogo o;
  ASSERT_EQ(ConcludiSceltaRiepilogo(d, s, o), QString());
  EXPECT_EQ(s.CodiceCliFor, -1);
  EXPECT_EQ(s.TestoRicerca, QString());
  TFormRiepDt finestra(d);
  EXPECT_TRUE(test::Controllo<QWidget>(finestra, QStringLiteral("GroupBox1"))->isHidden());
  test::Clicca(finestra, QStringLiteral("BitBtn1"));
  ASSERT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().CodiceCliFor, -1);
}

TEST_F(RiepilogoTest, DueRicercheConUgualeENonEStoricoDeiValori) {
  StoricoValoriRicerca = QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >|RIBA");
  RiepDettCampoRicerca = 0;
  porta().gestori[QStringLiteral("FormRiepDt")] = [](QDialog& f) {
    auto* tipo1 = test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Tp_su1"));
    EXPECT_EQ(tipo1->count(), 62);
    EXPECT_EQ(tipo1->itemText(61), NomeCampoFiltroDoc(61));
    EXPECT_EQ(test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Val_su1"))->count(), 3);
    auto* prima = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1_su1"));
    auto* uguale1 = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Ug1"));
    EXPECT_TRUE(uguale1->isHidden());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("CheckBox1_su2"))->isHidden());
    tipo1->setCurrentIndex(1);
    test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Val_su1"))
        ->setEditText(QStringLiteral(" ferramenta "));
    EXPECT_TRUE(prima->isChecked());
    EXPECT_FALSE(uguale1->isHidden());
    uguale1->click();
    EXPECT_EQ(prima->text(), QStringLiteral("che sono uguali"));
    test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Tp_su2"))->setCurrentIndex(5);
    test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Val_su2"))
        ->setEditText(QStringLiteral("milano"));
    auto* non2 = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Non2"));
    EXPECT_FALSE(non2->isHidden());
    non2->click();
    EXPECT_EQ(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1_su2"))->text(),
              QStringLiteral("e non contengono"));
    // Enter in a value confirms.
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(
        test::Controllo<QComboBox>(f, QStringLiteral("ComboBox_Val_su2"))->lineEdit(), &invio);
  };
  SceltaRiepilogo s;
  ASSERT_TRUE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_EQ(s.TestoRicerca, QStringLiteral("FERRAMENTA|MILANO"));
  EXPECT_EQ(s.CampiRicerca, 1 + 1000 * 5);
  EXPECT_TRUE(OpzioniRiep.RicercaUguale1);
  EXPECT_FALSE(OpzioniRiep.RicercaNon1);
  EXPECT_FALSE(OpzioniRiep.RicercaUguale2);
  EXPECT_TRUE(OpzioniRiep.RicercaNon2);
  EXPECT_EQ(RiepDettCampoRicerca, 1 + 1000 * 5);
  EXPECT_TRUE(StoricoValoriRicerca.contains(QStringLiteral("ferramenta")));
  // The next opening takes the choosers back; type 5 lists 61 fields, the others 52.
  const DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  EXPECT_EQ(d.CampoRicerca1, 1);
  EXPECT_EQ(d.CampoRicerca2, 5);
  for (const auto& [tipo, voci] : {std::pair{5, 61}, std::pair{2, 52}}) {
    TFormRiepDt finestra(DatiRiepDtIniziali(RiepilogoDocumenti, tipo, 2024));
    EXPECT_EQ(test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox_Tp_su2"))->count(),
              voci);
  }
}

TEST_F(RiepilogoTest, PiuRicercheInSuccessioneMostraLaSceltaPrecedente) {
  OpzioniRiep.RicercheInSuccessione = true;
  bool mostrata = false;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&mostrata](QDialog& f) {
    mostrata = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_InSucc"))->isChecked();
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  SceltaRiepilogo s;
  EXPECT_FALSE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_TRUE(mostrata);
  // Cancelling ends the repetition.
  EXPECT_FALSE(OpzioniRiep.RicercheInSuccessione);
}

TEST_F(RiepilogoTest, LeEtichetteRapideSeguonoLUltimoNumero) {
  struct Caso {
    int ultimo;
    std::vector<int> ampiezze;
    std::vector<bool> visibili;
  };
  const Caso casi[] = {{120, {5, 10, 20, 30, 50}, {true, true, true, true, true}},
                       {5000, {10, 30, 100, 200, 5000}, {true, true, true, true, false}},
                       {50, {5, 10, 15, 20, 30}, {true, true, true, true, true}},
                       {20000, {20, 50, 200, 1000, 3000}, {true, true, true, true, true}}};
  const char* nomi[] = {"Label_10", "Label_30", "Label_100", "Label_300", "Label_1000"};
  for (const Caso& c : casi) {
    DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
    d.Intervallo = 1;
    d.ANumero = c.ultimo;
    d.DaNumero = 1;
    TFormRiepDt finestra(d);
    EXPECT_FALSE(test::Controllo<QWidget>(finestra, QStringLiteral("Label_1"))->isHidden());
    for (int i = 0; i < 5; ++i) {
      auto* b = test::Controllo<QPushButton>(finestra, QString::fromLatin1(nomi[i]));
      EXPECT_EQ(b->text(), QStringLiteral(" %1 ").arg(c.ampiezze[i])) << c.ultimo;
      EXPECT_EQ(!b->isHidden(), c.visibili[i]) << c.ultimo << " " << i;
    }
  }
  // " 20 " on 120 confirms the last twenty documents at once.
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Intervallo = 1;
  d.ANumero = 120;
  TFormRiepDt finestra(d);
  test::Clicca(finestra, QStringLiteral("Label_100"));
  ASSERT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().DaNumero, 101);
  EXPECT_EQ(finestra.Scelta().ANumero, 120);
  // The quick labels belong to "da N." only.
  d.Intervallo = 0;
  TFormRiepDt tutti(d);
  EXPECT_TRUE(test::Controllo<QWidget>(tutti, QStringLiteral("Label_10"))->isHidden());
}

TEST_F(RiepilogoTest, IPulsantiDellePeriodoSpostanoLeDate) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Intervallo = 2;
  d.DaData = QDate(2024, 1, 31);
  d.AData = QDate(2024, 3, 31);
  TFormRiepDt finestra(d);
  auto* da = test::Controllo<QDateEdit>(finestra, QStringLiteral("DateTimePicker1"));
  auto* a = test::Controllo<QDateEdit>(finestra, QStringLiteral("DateTimePicker2"));
  EXPECT_FALSE(test::Controllo<QWidget>(finestra, QStringLiteral("ComboBox_Per"))->isHidden());
  // One month on: the day lowered to the length of the new month.
  test::Clicca(finestra, QStringLiteral("Label7_piu"));
  EXPECT_EQ(da->date(), QDate(2024, 2, 29));
  EXPECT_EQ(a->date(), QDate(2024, 4, 30));
  test::Clicca(finestra, QStringLiteral("Label7_meno"));
  EXPECT_EQ(da->date(), QDate(2024, 1, 29));
  // The period combo: the first quarter of the year of the first date.
  auto* periodo = test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox_Per"));
  periodo->setCurrentIndex(periodo->findText(QStringLiteral("I° Trimestre")));
  EXPECT_EQ(da->date(), QDate(2024, 1, 1));
  EXPECT_EQ(a->date(), QDate(2024, 3, 31));
}

TEST_F(RiepilogoTest, OkTuttiRimetteIFiltriSuTutti) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Intervallo = 0;
  TFormRiepDt senza(d);
  EXPECT_TRUE(test::Controllo<QWidget>(senza, QStringLiteral("Button_OkTutti"))->isHidden());
  d.Incassati = 2;
  d.Stampati = 1;
  TFormRiepDt finestra(d);
  EXPECT_FALSE(test::Controllo<QWidget>(finestra, QStringLiteral("Button_OkTutti"))->isHidden());
  test::Clicca(finestra, QStringLiteral("Button_OkTutti"));
  ASSERT_EQ(finestra.result(), QDialog::Accepted);
  EXPECT_EQ(finestra.Scelta().Incassati, 0);
  EXPECT_EQ(finestra.Scelta().Stampati, 0);
}

TEST_F(RiepilogoTest, IlFiltroDelleFasiDiLavorazione) {
  for (const int modo : {1, 2, 3}) {
    DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
    FasiLavorazione = modo;  // the type's phases mode, after its parameters were loaded
    d.Intervallo = 0;
    TFormRiepDt finestra(d);
    auto* fase = test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_Fasi"));
    auto* concluse = test::Controllo<platform::GruppoRadio>(finestra, QStringLiteral("RadioGroup_Fasi"));
    EXPECT_EQ(fase->isHidden(), modo == 3) << modo;
    EXPECT_EQ(concluse->isHidden(), modo != 3) << modo;
    if (modo == 3) {
      EXPECT_EQ(concluse->title(), QStringLiteral(" Provvigioni Liquidate "));
      concluse->Pulsante(2)->click();
      test::Clicca(finestra, QStringLiteral("BitBtn1"));
      EXPECT_EQ(finestra.Scelta().FasiConcluse, 2);
      EXPECT_EQ(finestra.Scelta().FaseTipo, 0);
      continue;
    }
    fase->click();
    EXPECT_FALSE(test::Controllo<QWidget>(finestra, QStringLiteral("Edit_Fasia"))->isHidden());
    EXPECT_EQ(test::Controllo<QWidget>(finestra, QStringLiteral("Edit_Fasib"))->isHidden(),
              modo == 2);
    EXPECT_EQ(concluse->title(), QStringLiteral(" Fasi concluse "));
    test::Controllo<QLineEdit>(finestra, QStringLiteral("Edit_Fasia"))->setText(QStringLiteral("3"));
    test::Controllo<QLineEdit>(finestra, QStringLiteral("Edit_Fasib"))->setText(QStringLiteral("7"));
    concluse->Pulsante(1)->click();
    test::Clicca(finestra, QStringLiteral("BitBtn1"));
    ASSERT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(finestra.Scelta().FaseTipo, 3);
    EXPECT_EQ(finestra.Scelta().FaseNumero, modo == 1 ? 7 : 0);
    EXPECT_EQ(finestra.Scelta().FasiConcluse, 1);
  }
}

TEST_F(RiepilogoTest, UnaConfigurazioneScrittaERilettaRimetteIControlli) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Intervallo = 1;
  d.DaNumero = 2;
  d.ANumero = 3;
  d.Ricerca1 = true;
  d.CampoRicerca1 = 4;
  d.ValoreRicerca1 = QStringLiteral("Milano");
  d.Uguale1 = true;
  d.Ricerca2 = true;
  d.CampoRicerca2 = 7;
  d.ValoreRicerca2 = QStringLiteral("MI");
  d.Non2 = true;
  d.Incassati = 2;
  d.Stampati = 1;
  d.NoteCredito = 2;
  d.FattureElettroniche = 4;
  d.Iva = true;
  d.DaData = QDate(2024, 2, 3);
  d.AData = QDate(2024, 5, 6);
  TFormRiepDt prima(d);
  const QString file = QDir(CartellaSysUtente()).filePath(QStringLiteral("prova_riep.dat"));
  ASSERT_TRUE(prima.SalvaIn(file));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  ASSERT_EQ(righe.size(), 129);
  EXPECT_EQ(righe[128], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(righe[0], QStringLiteral("4"));
  EXPECT_EQ(righe[1], QStringLiteral("1"));
  EXPECT_EQ(righe[2], QString());
  EXPECT_EQ(righe[5], QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 3))));
  EXPECT_EQ(righe[10], QStringLiteral("1"));
  EXPECT_EQ(righe[16], QStringLiteral("2"));
  EXPECT_EQ(righe[19], QStringLiteral("2"));

  // Read into a dialog opened on other values: all back but "a N.".
  TFormRiepDt dopo(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  auto* a = test::Controllo<QSpinBox>(dopo, QStringLiteral("SpinEdit2"));
  const int aPrima = a->value();
  dopo.CaricaDa(file);
  const DatiFinestraRiepDt letti = dopo.LeggiControlli();
  EXPECT_EQ(letti.Intervallo, 1);
  EXPECT_EQ(letti.DaNumero, 2);
  EXPECT_EQ(a->value(), aPrima);
  EXPECT_TRUE(letti.Ricerca1);
  EXPECT_EQ(letti.CampoRicerca1, 4);
  EXPECT_EQ(letti.ValoreRicerca1, QStringLiteral("Milano"));
  EXPECT_TRUE(letti.Uguale1);
  EXPECT_TRUE(letti.Ricerca2);
  EXPECT_EQ(letti.CampoRicerca2, 7);
  EXPECT_EQ(letti.ValoreRicerca2, QStringLiteral("MI"));
  EXPECT_TRUE(letti.Non2);
  EXPECT_EQ(letti.Incassati, 2);
  EXPECT_EQ(letti.Stampati, 1);
  EXPECT_EQ(letti.NoteCredito, 2);
  EXPECT_EQ(letti.FattureElettroniche, 4);
  EXPECT_TRUE(letti.Iva);
  EXPECT_EQ(letti.DaData, QDate(2024, 2, 3));
  EXPECT_EQ(letti.AData, QDate(2024, 5, 6));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();

  // A bad number is told; a short file leaves the rest as it was.
  righe = righe.mid(0, 20);
  righe[19] = QStringLiteral("x1");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, righe));
  TFormRiepDt corto(d);
  test::Controllo<QCheckBox>(corto, QStringLiteral("CheckBox_IVA"))->setChecked(false);
  corto.CaricaDa(file);
  EXPECT_FALSE(test::Controllo<QCheckBox>(corto, QStringLiteral("CheckBox_IVA"))->isChecked());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")))
      << porta().messaggi[0].testo.toStdString();
}

TEST_F(RiepilogoTest, BloccaRiproponeLoStatoDelTipoAncheAnnullando) {
  RiepDettBloccati.clear();
  int aperture = 0;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&aperture](QDialog& f) {
    ++aperture;
    auto* stampati = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_St"));
    if (aperture == 1) {
      test::Clicca(f, QStringLiteral("CheckBox_Blocca"));
      stampati->Pulsante(2)->click();
    } else {
      EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Blocca"))->isChecked());
      EXPECT_EQ(stampati->ItemIndex(), 2);
    }
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  SceltaRiepilogo s;
  EXPECT_FALSE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_EQ(RiepDettBloccati, QStringLiteral("S"));
  EXPECT_TRUE(QFileInfo::exists(NomeFileDatiRiep(1)));
  // The choice outlasts the program: it is a line of the last-used values file.
  ASSERT_TRUE(SaveUltima());
  AzzeraStatoUltima();
  EXPECT_TRUE(RiepDettBloccati.isEmpty());
  ASSERT_TRUE(RicaricaUltima());
  EXPECT_FALSE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_EQ(aperture, 2);
}

TEST_F(RiepilogoTest, MostraAltriFiltriSiRicordaEDaLaPaginaDiAiuto) {
  RiepDettAltriFiltriOk = false;
  QStringList pagine;
  porta().gestori[QStringLiteral("FormRiepDt")] = [](QDialog& f) {
    auto* pagina = test::Controllo<QWidget>(f, QStringLiteral("PageControl1"));
    EXPECT_TRUE(pagina->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox_AltriFiltri"));
    EXPECT_FALSE(pagina->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  SceltaRiepilogo s;
  EXPECT_FALSE(ChiediDatiRiepilogo(5, 2024, RiepilogoIncassi, s));
  EXPECT_TRUE(RiepDettAltriFiltriOk);
  TFormRiepDt finestra(DatiRiepDtIniziali(RiepilogoDocumenti, 5, 2024));
  EXPECT_FALSE(test::Controllo<QWidget>(finestra, QStringLiteral("PageControl1"))->isHidden());
  EXPECT_EQ(PaginaHelpRiepilogo(RiepilogoIncassi, 5), QStringLiteral("acquisti\\registra_pagamenti.html"));
  EXPECT_EQ(PaginaHelpRiepilogo(RiepilogoDocumenti, 7),
            QStringLiteral("acquisti\\riepilogo_ordine_forn.html"));
  EXPECT_EQ(PaginaHelpRiepilogo(RiepilogoDatiPec, 1), QString());
}

}  // namespace
}  // namespace qo

// The summary window's own behaviour: the page recorded in the VAT-register mode, the type's
// parameters after a transfer, the fulfil word, the reverse order, the search highlight, the
// current row's colours, the register's alignment, the phase table, the refresh timer during
// row actions, the pop-up menu, the columns decided again at a reload and the filter of the
// documents with tax.
namespace qo {
namespace {

// Saves the parameters of a type with its processing phases managed as given.
void SalvaFasiTipo(int tipo, int fasi) {
  CaricaParamDoc(tipo, BollettarioCorrente(tipo), NomeFileSysDoc(tipo));
  FasiLavorazione = fasi;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(tipo, 0)));
}

QColor ColoreQt(int bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

TEST_F(RiepilogoTest, IlRegistroIvaNonOffreIComandiDellaListaNascosta) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoRegistroIva, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  ASSERT_NE(finestra.RigaGriglia(1), nullptr);
  EXPECT_EQ(finestra.StatoComandi().Pagina, 3);
  EXPECT_FALSE(finestra.AggiornaComandi());
  for (const char* nome : {"Button_VisDoc", "Button_StDoc", "Button_Rivis", "Button_trov",
                           "Button_Ordina", "Button_OrInv", "Button_Nasc", "Button_Blocca"})
    EXPECT_TRUE(test::Controllo<QWidget>(finestra, QLatin1String(nome))->isHidden()) << nome;
}

TEST_F(RiepilogoTest, DopoIlTrasferimentoIlRiepilogoTornaAiParametriDelSuoTipo) {
  // The invoices (the target) manage the agents' settlement; the delivery notes no phases.
  SalvaFasiTipo(1, 3);
  SalvaFasiTipo(2, 0);
  ServiziTrasferimenti().GestioneDocumento = [](int, int, int, int, int) {};
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  griglia->setCurrentCell(RigaDelDocumento(finestra, 2), 1);
  finestra.TrasferisciDocumentoRiga(1, 0, 1, true);
  ASSERT_TRUE(LeggiDocumento(1, 2024, 0, 5).has_value());
  EXPECT_EQ(FasiLavorazione, 0);
  EXPECT_EQ(finestra.Colonne().Posizione(ColonnaRiep::Fasi), 0);
  EXPECT_TRUE(test::Controllo<QWidget>(finestra, QStringLiteral("GroupBox_Fasi"))->isHidden());
  SalvaFasiTipo(1, 0);
}

TEST_F(RiepilogoTest, LaParolaDiEvasoSegueIlTipoDelRiepilogo) {
  struct Caso {
    int tipo;
    const char* parolaTipo;
    const char* attesa;
  };
  const Caso casi[] = {{4, "", "Confermato"}, {3, "", "Ultimato"}, {7, "", "Evaso"},
                       {3, "Consegnato", "Consegnato"}};
  OpzioniRiep = OpzioniRiepilogo();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.attesa);
    CaricaParamDoc(c.tipo, BollettarioCorrente(c.tipo), NomeFileSysDoc(c.tipo));
    TestoEvaso = QString::fromUtf8(c.parolaTipo);
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(c.tipo, 0)));
    TestoEvaso.clear();
    TFormRiepil finestra(c.tipo, RiepilogoDocumenti, TuttoIlAnno());
    const QString parola = QString::fromUtf8(c.attesa);
    auto* ev = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Ev"));
    EXPECT_EQ(ev->text(), parola);
    EXPECT_EQ(ev->toolTip(), QStringLiteral("Imposta il documento come \"") + parola + u'"');
    test::Clicca(finestra, QStringLiteral("CheckBox_No"));
    EXPECT_EQ(ev->text(), QStringLiteral("Non ") + parola);
    EXPECT_EQ(ev->toolTip(),
              QStringLiteral("Imposta il documento come \"Non ") + parola + u'"');
    EXPECT_EQ(ParolaEvaso(c.tipo), parola);
  }
}

TEST_F(RiepilogoTest, InvertiPortaLaRigaCorrenteSulNuovoDocumento) {
  InstallaServiziRiepiloghi();
  OpzioniRiep = OpzioniRiepilogo();
  RiepilogoOrdineInversoOk = false;
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* righe = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg2"));
  auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
  pagine->setCurrentIndex(0);
  griglia->setCurrentCell(1, 1);
  int codice = -1;
  for (int c = 0; c < righe->columnCount(); ++c)
    if (righe->Cella(c, 0) == QStringLiteral("Codice")) codice = c;
  ASSERT_GE(codice, 0);
  ASSERT_EQ(finestra.RigaGriglia(1)->Numero, 1);
  EXPECT_EQ(righe->Cella(codice, 1), QStringLiteral("ART-1"));
  test::Clicca(finestra, QStringLiteral("Button_OrInv"));
  ASSERT_EQ(finestra.RigaGriglia(1)->Numero, 4);
  EXPECT_EQ(griglia->currentRow(), 1);
  // The lower page and the menu title now name the document of the row.
  EXPECT_EQ(righe->Cella(codice, 1), QStringLiteral("ART-4"));
  EXPECT_EQ(finestra.findChild<QAction*>(QStringLiteral("Documento1"))->text(),
            QStringLiteral("<Idraulica Neri Spa>"));
}

TEST_F(RiepilogoTest, LEvidenziazioneDiTrovaFinisceConUnClicEConNascondiRiga) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  const QColor trovata = ColoreQt(0x00F200);
  // A search found the name in row 3.
  const auto trova = [&] {
    griglia->setCurrentCell(3, nome);
    EvidenziaCellaGriglia(*griglia, true, false);
    griglia->setCurrentCell(1, 1);
    ASSERT_EQ(griglia->AspettoDi(nome, 3).sfondo, trovata);
  };
  trova();
  emit griglia->cellClicked(2, 1);
  EXPECT_EQ(CellaTrovata, Cella{});
  EXPECT_NE(griglia->AspettoDi(nome, 3).sfondo, trovata);

  // "Nascondi riga": the row that moves into row 3 is not marked as found.
  trova();
  test::Clicca(finestra, QStringLiteral("Button_Nasc"));
  EXPECT_EQ(CellaTrovata, Cella{});
  EXPECT_NE(griglia->AspettoDi(nome, 2).sfondo, trovata);
  // "Inverti" as well.
  trova();
  test::Clicca(finestra, QStringLiteral("Button_OrInv"));
  EXPECT_EQ(CellaTrovata, Cella{});
  // With "Visualizzare" in front a click also shows the column clicked in the column list.
  auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
  pagine->setCurrentWidget(test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet_Vis")));
  ASSERT_EQ(finestra.ModoPannelloInferiore(), 3);
  griglia->setCurrentCell(2, nome);
  emit griglia->cellClicked(2, nome);
  EXPECT_EQ(test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"))->currentRow(),
            nome);
}

TEST_F(RiepilogoTest, LaRigaCorrenteTieneIlColoreDelTesto) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  const struct {
    int numero;
    int colore;
  } casi[] = {{4, 0x0000FF}, {2, 0x008000}, {1, 0x000000}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.numero);
    const int riga = RigaDelDocumento(finestra, c.numero);
    griglia->setCurrentCell(riga, 1);
    const platform::AspettoCella a = griglia->AspettoDi(nome, riga);
    EXPECT_EQ(a.testo, ColoreQt(c.colore));
    // Only the background is the selection's.
    EXPECT_EQ(a.sfondo, griglia->Aspetto().coloreCorrente);
  }
}

TEST_F(RiepilogoTest, IlRegistroAVideoAllineaGliImportiADestra) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoRegistroIva, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* pagina = finestra.findChild<PaginaRegistroRiepilogo*>();
  ASSERT_NE(pagina, nullptr);
  pagina->CheckBox3->setChecked(true);  // "Vis. tutti i dati": the "Totale" column too
  pagina->CostruisciRegistro();
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(pagina->Parametri());
  platform::Griglia& g = *pagina->StringGrid3;
  ASSERT_FALSE(g.Cella(c.Nome, 1).isEmpty());
  for (const int k : {c.Imponibile, c.Imposta, c.Totale}) {
    ASSERT_GE(k, 0);
    EXPECT_EQ(g.AspettoDi(k, 1).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignRight)
        << g.Cella(k, 0).toStdString();
  }
  for (const int k : {c.DataReg, c.NDoc, c.DataDoc, c.Iva, c.Nome}) {
    ASSERT_GE(k, 0);
    EXPECT_EQ(g.AspettoDi(k, 1).allineamento & Qt::AlignHorizontal_Mask, Qt::AlignLeft)
        << g.Cella(k, 0).toStdString();
  }
  EXPECT_TRUE(ColonnaRegistroTesto(c, c.Prot));
  EXPECT_FALSE(ColonnaRegistroTesto(c, c.Nome));
  EXPECT_TRUE(ColonnaRegistroImporto(c, c.Contrib) == (c.Contrib >= 0));
  EXPECT_FALSE(ColonnaRegistroImporto(c, c.Iva));
  EXPECT_FALSE(ColonnaRegistroImporto(c, -1));
}

TEST_F(RiepilogoTest, FaseApreLeFasiDelTipoDiLavorazioneDellaTestata) {
  SalvaFasiTipo(1, 1);
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  griglia->setCurrentCell(RigaDelDocumento(finestra, 3), 1);
  // Another station gave invoice 3 the processing type 2 after the list was loaded.
  ASSERT_EQ(ModificaTestataRiepilogo(1, 2024, 0, 3,
                                     [](Rec_TestFatt2v& t) {
                                       t.TipoLavDoc = 2;
                                       return true;
                                     }),
            1);
  QFile tabella(PercorsoTabella(NomeTabellaFasi(2)));
  ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
  ASSERT_GT(tabella.write("1|Taglio\r\nTaglio laser\r\n7|Collaudo\r\nCollaudo finale\r\n"), 0);
  tabella.close();
  // The refresh timer stands still while the table is open, and runs again afterwards.
  auto* timer = finestra.findChild<QTimer*>(QStringLiteral("Timer_AutoRiv"));
  timer->start();
  QString titolo;
  bool timerAttivo = true;
  porta().gestori[QStringLiteral("FormTabell")] = [&](QDialog& d) {
    titolo = d.windowTitle();
    timerAttivo = timer->isActive();
    auto& f = static_cast<TFormTabell&>(d);
    f.StringGrid1_Vis->setCurrentCell(2, 0);
    f.BitBtn1Click();
  };
  // The caller's current document (from the fixture) is kept.
  test::Clicca(finestra, QStringLiteral("Button_Fasib"));
  EXPECT_TRUE(titolo.contains(QStringLiteral("Fasi di lavorazione del documento(2)")))
      << titolo.toStdString();
  EXPECT_EQ(LeggiDocumento(1, 2024, 0, 3)->Testata.REC.NumFaseDoc, 7);
  EXPECT_FALSE(timerAttivo);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(NumDocAttivo, 0);
  // "Fine" and the marks stop it too.
  timerAttivo = true;
  finestra.findChild<QCheckBox*>(QStringLiteral("CheckBox_Fine"))->setChecked(true);
  test::Clicca(finestra, QStringLiteral("Button_Fasic"));
  EXPECT_TRUE(LeggiDocumento(1, 2024, 0, 3)->Testata.REC.FaseDocFineOk);
  EXPECT_TRUE(timer->isActive());
  timer->stop();
  SalvaFasiTipo(1, 0);
}

TEST_F(RiepilogoTest, IlMenuDellaListaHaLeCancellazioniPrimaDiTuttiIDocumenti) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  auto* menu = finestra.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
  QStringList voci;
  for (QAction* a : menu->actions())
    voci << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(u'&'));
  const int larghezze = static_cast<int>(voci.indexOf(QStringLiteral("Larghezza Colonne")));
  ASSERT_GE(larghezze, 0) << voci.join(u'|').toStdString();
  EXPECT_EQ(voci.mid(larghezze, 6),
            QStringList({QStringLiteral("Larghezza Colonne"), QStringLiteral("-"),
                         QStringLiteral("Cancella documento e aggiornamenti"),
                         QStringLiteral("Cancella solo gli aggiornamenti"), QStringLiteral("-"),
                         QStringLiteral("Tutti i documenti ...")}))
      << voci.join(u'|').toStdString();
}

TEST_F(RiepilogoTest, IlSeparatoreDelleSerieSoloConPiuDiDueSerie) {
  const int salvato = NumBollettari[SlotTipoBollettario(1)];
  OpzioniRiep = OpzioniRiepilogo();
  for (const int serie : {2, 3}) {
    SCOPED_TRACE(serie);
    NumBollettari[SlotTipoBollettario(1)] = serie;
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    QAction* separatore = finestra.findChild<QAction*>(QStringLiteral("N4_Tr"));
    ASSERT_NE(separatore, nullptr);
    EXPECT_EQ(separatore->isVisible(), serie > 2);
  }
  NumBollettari[SlotTipoBollettario(1)] = salvato;
}

TEST_F(RiepilogoTest, RivisualizzaDecideDiNuovoLeColonne) {
  SalvaFasiTipo(1, 0);
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  ASSERT_EQ(finestra.Colonne().Posizione(ColonnaRiep::Fasi), 0);
  // Another station switches the phases on for the invoices.
  SalvaFasiTipo(1, 1);
  FasiLavorazione = 0;
  test::Clicca(finestra, QStringLiteral("Button_Rivis"));
  const int fasi = finestra.Colonne().Posizione(ColonnaRiep::Fasi);
  ASSERT_GT(fasi, 0);
  auto* elenco = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"));
  ASSERT_EQ(elenco->count(), finestra.Colonne().Conta());
  EXPECT_EQ(elenco->item(fasi)->text(), QStringLiteral("Fasi"));
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  EXPECT_EQ(griglia->Cella(fasi, 0), QStringLiteral("Fasi"));
  SalvaFasiTipo(1, 0);
}

TEST_F(RiepilogoTest, RiepilogaSoloIDocumentiConImposta) {
  // Invoice 5 has no tax.
  const FatturaRiepilogo esente = {5,     1,     8, 102, "Vernici Bianchi Srl", 100, 0, 0, 0, 0,
                                   false, false, 0, 0};
  SalvaDocumento(1, esente);
  Documento archivio = test::DocArchivio(1);
  archivio.Numero = 5;
  ASSERT_TRUE(ScriviUltimoNumero(archivio));
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  auto* bottone = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_ImpDz"));
  EXPECT_TRUE(bottone->isHidden());
  finestra.CaricaERiepiloga();
  ASSERT_EQ(Numeri(finestra.Righe()), std::set<int>({1, 2, 3, 4, 5}));
  EXPECT_FALSE(bottone->isHidden());
  test::Clicca(finestra, QStringLiteral("Button_ImpDz"));
  EXPECT_EQ(Numeri(finestra.Righe()), std::set<int>({1, 2, 3, 4}));
  EXPECT_TRUE(bottone->isHidden());
  EXPECT_EQ(finestra.Totali().Documenti, 4);
  // The reload keeps the filter.
  test::Clicca(finestra, QStringLiteral("Button_Rivis"));
  EXPECT_EQ(Numeri(finestra.Righe()), std::set<int>({1, 2, 3, 4}));
  EXPECT_EQ(test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl1"))
                ->currentWidget()
                ->objectName(),
            QStringLiteral("TabSheet1"));
}

}  // namespace
}  // namespace qo

// The special summaries of the options dialog and its page "Filtri Dettaglio".
namespace qo {
namespace {

bool Attivo(QDialog& f, const char* nome) {
  return test::Controllo<QWidget>(f, QString::fromLatin1(nome))->isEnabled();
}

bool Nascosto(QDialog& f, const char* nome) {
  return test::Controllo<QWidget>(f, QString::fromLatin1(nome))->isHidden();
}

TEST_F(RiepilogoTest, IRiepiloghiParticolariSiEscludonoARotazione) {
  const char* const caselle[5] = {"CheckBox2", "CheckBox3", "CheckBox11", "CheckBox_Conai",
                                  "CheckBox_IVA"};
  for (const char* spuntata : caselle) {
    SCOPED_TRACE(spuntata);
    TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
    for (const char* c : caselle) EXPECT_TRUE(Attivo(f, c)) << c;
    test::Controllo<QCheckBox>(f, QString::fromLatin1(spuntata))->setChecked(true);
    for (const char* c : caselle) EXPECT_EQ(Attivo(f, c), QByteArray(c) == spuntata) << c;
    test::Controllo<QCheckBox>(f, QString::fromLatin1(spuntata))->setChecked(false);
    for (const char* c : caselle) EXPECT_TRUE(Attivo(f, c)) << c;
  }
}

TEST_F(RiepilogoTest, LeCaselleParticolariSiVedonoSecondoModoTipoEIncassati) {
  struct Caso {
    const char* nome;
    int modo;
    int tipo;
    bool dettaglio, margine;
  } casi[] = {
      {"riepilogo fatture", RiepilogoDocumenti, 1, true, true},
      {"riepilogo fatture di acquisto: niente margine", RiepilogoDocumenti, 5, true, false},
      {"registro iva", RiepilogoRegistroIva, 1, false, false},
      {"incassi", RiepilogoIncassi, 1, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TFormRiepDt f(DatiRiepDtIniziali(c.modo, c.tipo, 2024));
    EXPECT_EQ(!Nascosto(f, "CheckBox2"), c.dettaglio);
    EXPECT_EQ(!Nascosto(f, "CheckBox3"), c.dettaglio);
    EXPECT_EQ(!Nascosto(f, "GroupBox2"), c.dettaglio);
    EXPECT_EQ(!Nascosto(f, "CheckBox11"), c.margine);
    EXPECT_FALSE(Nascosto(f, "CheckBox_IVA"));
  }

  // "Altri ..." gives way to its two choices; a choice hides "Dettaglio documento", and a
  // double click on it takes it back.
  TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  EXPECT_FALSE(Nascosto(f, "CheckBox4"));
  EXPECT_TRUE(Nascosto(f, "RadioButton3"));
  test::Clicca(f, QStringLiteral("CheckBox4"));
  EXPECT_TRUE(Nascosto(f, "CheckBox4"));
  EXPECT_FALSE(Nascosto(f, "RadioButton3"));
  EXPECT_FALSE(Nascosto(f, "RadioButton4"));
  auto* incassati = test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton3"));
  incassati->setChecked(true);
  EXPECT_TRUE(Nascosto(f, "CheckBox2"));
  EXPECT_FALSE(Nascosto(f, "DateTimePicker3"));
  QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(incassati, &doppio);
  EXPECT_FALSE(incassati->isChecked());
  EXPECT_FALSE(Nascosto(f, "CheckBox2"));
  EXPECT_TRUE(Nascosto(f, "DateTimePicker3"));

  // "Dettaglio documento" hides "Altri ..." and its choices; "Per Categoria" the searches.
  test::Clicca(f, QStringLiteral("CheckBox2"));
  EXPECT_TRUE(Nascosto(f, "RadioButton3"));
  test::Clicca(f, QStringLiteral("CheckBox2"));
  EXPECT_FALSE(Nascosto(f, "RadioButton3"));
  test::Clicca(f, QStringLiteral("CheckBox3"));
  EXPECT_TRUE(Nascosto(f, "GroupBox1"));
  EXPECT_TRUE(Nascosto(f, "RadioButton3"));
}

TEST_F(RiepilogoTest, DettaglioDocumentoMostraLaPaginaDeiFiltriInPrimoPiano) {
  RiepDettAltriFiltriOk = false;
  TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
  auto* dettaglio = test::Controllo<QWidget>(f, QStringLiteral("TabSheet_Dettaglio"));
  EXPECT_TRUE(pagine->isHidden());
  test::Clicca(f, QStringLiteral("CheckBox2"));
  EXPECT_FALSE(pagine->isHidden());
  EXPECT_TRUE(pagine->isTabVisible(pagine->indexOf(dettaglio)));
  EXPECT_EQ(pagine->currentWidget(), dettaglio);
  EXPECT_FALSE(Attivo(f, "CheckBox3"));
  EXPECT_FALSE(Attivo(f, "CheckBox11"));
  EXPECT_FALSE(Attivo(f, "CheckBox_IVA"));
  EXPECT_EQ(pagine->tabText(pagine->indexOf(dettaglio)), QStringLiteral("Filtri Dettaglio"));

  // The boxes of the page bring up what they filter by.
  EXPECT_TRUE(Nascosto(f, "Edit1d"));
  test::Clicca(f, QStringLiteral("CheckBox1d"));
  EXPECT_FALSE(Nascosto(f, "Edit1d"));
  EXPECT_FALSE(Nascosto(f, "CheckBox2d"));
  EXPECT_TRUE(Nascosto(f, "Edit3d"));
  test::Clicca(f, QStringLiteral("CheckBox7ag"));
  EXPECT_FALSE(Nascosto(f, "Edit3d"));
  EXPECT_FALSE(Nascosto(f, "CheckBox_Somma"));
  EXPECT_TRUE(Nascosto(f, "CheckBox13d"));
  test::Clicca(f, QStringLiteral("CheckBox10d"));
  EXPECT_FALSE(Nascosto(f, "CheckBox13d"));
  EXPECT_FALSE(Nascosto(f, "CheckBox11d"));
  EXPECT_TRUE(Nascosto(f, "CheckBox_Somma"));
  EXPECT_TRUE(Nascosto(f, "SpinEdit11d"));
  test::Clicca(f, QStringLiteral("CheckBox11d"));
  EXPECT_FALSE(Nascosto(f, "SpinEdit11d"));

  // With every part of the page showing the window still fits the screen.
  test::Clicca(f, QStringLiteral("CheckBox4d"));
  test::Clicca(f, QStringLiteral("CheckBox_AltriFiltri"));
  EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
      << test::DifettiAdattamento(f).join(u'\n').toStdString();
  test::Clicca(f, QStringLiteral("CheckBox_AltriFiltri"));

  // Unticked, the page goes and "Altri Filtri" is in front again.
  test::Clicca(f, QStringLiteral("CheckBox2"));
  EXPECT_TRUE(pagine->isHidden());
  EXPECT_FALSE(pagine->isTabVisible(pagine->indexOf(dettaglio)));
}

TEST_F(RiepilogoTest, IFiltriDelDettaglioSiConservanoConLeRegoleDelMargine) {
  FiltriDettaglioRiepDt tutto;
  tutto.Codice = true;
  tutto.TestoCodice = QStringLiteral("  art-1 ");
  tutto.Descrizione = true;
  tutto.TestoDescrizione = QStringLiteral("vite ");
  tutto.DescrContiene = true;
  tutto.Destinatario = true;
  tutto.TestoDestinatario = QStringLiteral(" rossi");
  tutto.Importo = 2;
  tutto.ParteCodice = true;
  tutto.CaratteriCodice = 4;
  tutto.CampiAggiuntivi = true;
  tutto.SoloColonne = true;
  tutto.SoloRighe = true;
  tutto.Somma = true;
  tutto.TogliLotto = true;
  struct Caso {
    const char* nome;
    bool raggruppa, margine;
    bool raggr, parte, lotto, campi, colonne, somma;
    int importo;
  } casi[] = {
      {"senza raggruppare: somma per documento, niente colonne significative", false, false, false,
       true, true, true, false, true, 2},
      {"raggruppando: colonne significative, niente somma", true, false, true, true, true, true,
       true, false, 2},
      {"margine e ricarico: nessun raggruppamento e importo qualsiasi", true, true, false, false,
       false, false, false, false, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    FiltriDettaglioRiepDt f = tutto;
    f.Raggruppa = c.raggruppa;
    OpzioniRiepilogo o;
    LeggiFiltriDettaglio(f, c.margine, o);
    EXPECT_EQ(o.RaggruppaArticoliOk, c.raggr);
    EXPECT_EQ(o.RaggruppaParteCodiceOk, c.parte);
    EXPECT_EQ(o.TogliLottoOk, c.lotto);
    EXPECT_EQ(o.CampiAggiuntiviOk, c.campi);
    EXPECT_EQ(o.SoloColonneSignificative, c.colonne);
    EXPECT_EQ(o.SommaPerDocumentoOk, c.somma);
    EXPECT_EQ(o.FiltroImportoDettaglio, c.importo);
    EXPECT_TRUE(o.FiltroDettCodiceOk);
    EXPECT_EQ(o.FiltroDettCodice, QStringLiteral("ART-1"));
    EXPECT_EQ(o.FiltroDettDescrizione, QStringLiteral("VITE"));
    EXPECT_TRUE(o.FiltroDettDescrContiene);
    EXPECT_EQ(o.FiltroDettDestinatario, QStringLiteral("ROSSI"));
    EXPECT_TRUE(o.SoloRigheSignificative);
  }

  // On opening after a margin run the grouping starts cleared; otherwise an unset number of
  // code characters takes the setting.
  OpzioniRiepilogo o;
  o.RaggruppaArticoliOk = true;
  o.SommaPerDocumentoOk = true;
  o.RiepMargineOk = true;
  CaratteriRaggruppaArticoli = 5;
  RiepDettImporto = 2;
  FiltriDettaglioRiepDt f = FiltriDettaglioIniziali(o);
  EXPECT_FALSE(f.Raggruppa);
  EXPECT_FALSE(f.Somma);
  EXPECT_EQ(f.CaratteriCodice, 0);
  EXPECT_EQ(f.Importo, 2);
  o.RiepMargineOk = false;
  f = FiltriDettaglioIniziali(o);
  EXPECT_TRUE(f.Raggruppa);
  EXPECT_TRUE(f.ParteCodice);
  EXPECT_EQ(f.CaratteriCodice, 5);
  EXPECT_EQ(o.CaratteriCodiceRaggr, 5);
  CaratteriRaggruppaArticoli = 0;
}

TEST_F(RiepilogoTest, IlDettaglioConfermatoTornaAllaProssimaAperturaEImportoSiRicorda) {
  RiepDettImporto = 1;
  int aperture = 0;
  porta().gestori[QStringLiteral("FormRiepDt")] = [&aperture](QDialog& f) {
    ++aperture;
    auto* importo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup1d"));
    if (aperture == 1) {
      EXPECT_EQ(importo->ItemIndex(), 1);
      test::Clicca(f, QStringLiteral("CheckBox2"));
      test::Clicca(f, QStringLiteral("CheckBox4d"));
      test::Controllo<QLineEdit>(f, QStringLiteral("Edit2d"))->setText(QStringLiteral(" bullone"));
      test::Clicca(f, QStringLiteral("CheckBox5d"));
      importo->Pulsante(2)->click();
      test::Clicca(f, QStringLiteral("CheckBox10d"));
      test::Clicca(f, QStringLiteral("CheckBox13d"));
    } else {
      // The texts and boxes come back; the page is in front with "Dettaglio documento" off.
      EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox4d"))->isChecked());
      EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit2d"))->text(),
                QStringLiteral("BULLONE"));
      EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox10d"))->isChecked());
      EXPECT_EQ(importo->ItemIndex(), 2);
      EXPECT_FALSE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox2"))->isChecked());
    }
    test::Clicca(f, aperture == 1 ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
  };
  SceltaRiepilogo s;
  ASSERT_TRUE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_TRUE(s.Dettaglio);
  EXPECT_FALSE(s.PerCategoria);
  EXPECT_FALSE(OpzioniRiep.RiepMargineOk);
  EXPECT_TRUE(OpzioniRiep.FiltroDettDescrOk);
  EXPECT_TRUE(OpzioniRiep.FiltroDettDescrInizia);
  EXPECT_EQ(OpzioniRiep.FiltroDettDescrizione, QStringLiteral("BULLONE"));
  EXPECT_EQ(OpzioniRiep.FiltroImportoDettaglio, 2);
  EXPECT_TRUE(OpzioniRiep.RaggruppaArticoliOk);
  EXPECT_TRUE(OpzioniRiep.SoloColonneSignificative);
  EXPECT_FALSE(OpzioniRiep.SommaPerDocumentoOk);
  // The importo choice outlasts the program: a line of the last-used values file.
  ASSERT_TRUE(SaveUltima());
  AzzeraStatoUltima();
  ASSERT_TRUE(RicaricaUltima());
  EXPECT_EQ(RiepDettImporto, 2);
  EXPECT_FALSE(ChiediDatiRiepilogo(1, 2024, RiepilogoDocumenti, s));
  EXPECT_EQ(aperture, 2);
  // Cancelled: the stored filters stay as confirmed.
  EXPECT_EQ(OpzioniRiep.FiltroDettDescrizione, QStringLiteral("BULLONE"));
}

TEST_F(RiepilogoTest, IRiepiloghiParticolariEIFiltriDettaglioNelFileDelleOpzioni) {
  DatiFinestraRiepDt d = DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024);
  d.Dettaglio = true;
  d.FiltriDett.Codice = true;
  d.FiltriDett.TestoCodice = QStringLiteral("A1");
  d.FiltriDett.CodiceContiene = true;
  d.FiltriDett.Descrizione = true;
  d.FiltriDett.TestoDescrizione = QStringLiteral("VITE");
  d.FiltriDett.DescrInizia = true;
  d.FiltriDett.Destinatario = true;
  d.FiltriDett.ColonneAggiuntive = true;
  d.FiltriDett.TestoDestinatario = QStringLiteral("ROSSI");
  d.FiltriDett.DestContiene = true;
  d.FiltriDett.Importo = 2;
  d.FiltriDett.Raggruppa = true;
  d.FiltriDett.ParteCodice = true;
  d.FiltriDett.CaratteriCodice = 4;
  d.FiltriDett.CampiAggiuntivi = true;
  d.FiltriDett.SoloColonne = true;
  d.FiltriDett.SoloRighe = true;
  d.FiltriDett.TogliLotto = true;
  TFormRiepDt prima(d);
  const QString file = QDir(CartellaSysUtente()).filePath(QStringLiteral("prova_dett.dat"));
  ASSERT_TRUE(prima.SalvaIn(file));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  ASSERT_EQ(righe.size(), 129);
  const auto riga = [&righe](int n) { return righe[n - 1]; };
  EXPECT_EQ(riga(3), QStringLiteral("1"));  // CheckBox2
  EXPECT_EQ(riga(4), QString());
  EXPECT_EQ(riga(26), QString());
  EXPECT_EQ(riga(30), QStringLiteral("1"));  // "tutti" of the CONAI exemption
  EXPECT_EQ(riga(39), QStringLiteral("1"));
  EXPECT_EQ(riga(40), QStringLiteral("A1"));
  EXPECT_EQ(riga(41), QString());
  EXPECT_EQ(riga(42), QStringLiteral("1"));
  EXPECT_EQ(riga(44), QStringLiteral("VITE"));
  EXPECT_EQ(riga(48), QStringLiteral("ROSSI"));
  EXPECT_EQ(riga(51), QStringLiteral("2"));
  EXPECT_EQ(riga(52), QStringLiteral("1"));
  EXPECT_EQ(riga(55), QStringLiteral("4"));
  EXPECT_EQ(riga(57), QString());
  EXPECT_EQ(riga(58), QStringLiteral("1"));
  EXPECT_EQ(riga(60), QStringLiteral("1"));
  EXPECT_EQ(riga(64), QStringLiteral("1"));
  EXPECT_EQ(riga(65), QStringLiteral("1"));

  // Read into a dialog where "Incassati" is chosen: the file chose neither.
  TFormRiepDt dopo(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  auto* incassati = test::Controllo<QRadioButton>(dopo, QStringLiteral("RadioButton3"));
  incassati->setChecked(true);
  dopo.CaricaDa(file);
  EXPECT_FALSE(incassati->isChecked());
  const DatiFinestraRiepDt letti = dopo.LeggiControlli();
  EXPECT_TRUE(letti.Dettaglio);
  EXPECT_FALSE(letti.PerCategoria);
  const FiltriDettaglioRiepDt& f = letti.FiltriDett;
  EXPECT_TRUE(f.Codice);
  EXPECT_EQ(f.TestoCodice, QStringLiteral("A1"));
  EXPECT_FALSE(f.CodiceInizia);
  EXPECT_TRUE(f.CodiceContiene);
  EXPECT_TRUE(f.Descrizione);
  EXPECT_EQ(f.TestoDescrizione, QStringLiteral("VITE"));
  EXPECT_TRUE(f.DescrInizia);
  EXPECT_TRUE(f.Destinatario);
  EXPECT_TRUE(f.ColonneAggiuntive);
  EXPECT_EQ(f.TestoDestinatario, QStringLiteral("ROSSI"));
  EXPECT_TRUE(f.DestContiene);
  EXPECT_EQ(f.Importo, 2);
  EXPECT_TRUE(f.Raggruppa);
  EXPECT_TRUE(f.ParteCodice);
  EXPECT_EQ(f.CaratteriCodice, 4);
  EXPECT_TRUE(f.CampiAggiuntivi);
  EXPECT_TRUE(f.SoloColonne);
  EXPECT_TRUE(f.SoloRighe);
  EXPECT_FALSE(f.Somma);
  EXPECT_TRUE(f.TogliLotto);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoTest, SoloConaiConLEsenzioneEMargineSenzaRaggruppamento) {
  // An articles registry with the CONAI levy (field 53) and its exemption (field 47).
  test::RegistroProva art{AArticoli78, {{1, 10}, {3, 20}, {47, 5, 1, 14}, {53, 8, 1, 14}}};
  struct Ripristino {
    RecArchivio* articoli = ArchivioArticoli;
    int conai = SpeseVarieConai;
    ~Ripristino() {
      ArchivioArticoli = articoli;
      SpeseVarieConai = conai;
    }
  } ripristino;
  ArchivioArticoli = &art.a;
  // The levy is a parameter of the type, loaded again when the dialog opens.
  CaricaParamDoc(1, BollettarioCorrente(1), NomeFileSysDoc(1));
  SpeseVarieConai = 2;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1)));
  {
    TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
    // The detail filters are named after the articles' fields 1 and 3.
    EXPECT_EQ(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1d"))->text(),
              QStringLiteral("Campo 1"));
    EXPECT_EQ(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox4d"))->text(),
              QStringLiteral("Campo 3"));
    EXPECT_FALSE(Nascosto(f, "CheckBox_Conai"));
    EXPECT_TRUE(Nascosto(f, "RadioButton_Esenti"));
    test::Clicca(f, QStringLiteral("CheckBox_Conai"));
    EXPECT_FALSE(Nascosto(f, "RadioButton_Esenti"));
    EXPECT_FALSE(Nascosto(f, "RadioButton_NonEs"));
    EXPECT_FALSE(Attivo(f, "CheckBox2"));
    test::Clicca(f, QStringLiteral("RadioButton_NonEs"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Opzioni().RiepSoloConaiOk);
    EXPECT_EQ(f.Opzioni().RiepEsenzioneConai, 2);
    EXPECT_FALSE(f.Scelta().Dettaglio);
    EXPECT_FALSE(f.Scelta().PerCategoria);
  }
  {
    // Without the exemption field the choice is not offered and counts as "tutti".
    art.a.DAT.CorrCampiDef3[47] = 0;
    TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
    test::Clicca(f, QStringLiteral("CheckBox_Conai"));
    EXPECT_TRUE(Nascosto(f, "RadioButton_Esenti"));
    test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton_Esenti"))->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(f.Opzioni().RiepSoloConaiOk);
    EXPECT_EQ(f.Opzioni().RiepEsenzioneConai, 0);
  }
  {
    // "Margine e Ricarico" is a detail summary without grouping or importo filter.
    TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
    test::Clicca(f, QStringLiteral("CheckBox10d"));
    test::Clicca(f, QStringLiteral("CheckBox11"));
    EXPECT_TRUE(Nascosto(f, "CheckBox10d"));
    EXPECT_TRUE(Nascosto(f, "RadioGroup1d"));
    auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    EXPECT_EQ(pagine->currentWidget(),
              test::Controllo<QWidget>(f, QStringLiteral("TabSheet_Dettaglio")));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(f.Scelta().Dettaglio);
    EXPECT_TRUE(f.Opzioni().RiepMargineOk);
    EXPECT_FALSE(f.Opzioni().RaggruppaArticoliOk);
    EXPECT_EQ(f.Opzioni().FiltroImportoDettaglio, 0);
  }
}

TEST_F(RiepilogoTest, IlDestinatarioDelDettaglioSiSceglieNelRegistroClienti) {
  REC_254 testo;
  PreparaTestoRecord(testo, true);
  ScriviCampoNum(testo, QStringLiteral("Ferramenta Rossi Snc"), ArchivioClienti, 1);
  std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
  ASSERT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
  ASSERT_FALSE(RicaricaArchiviVariati(AArtCliFor7, true, true));
  TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  test::Clicca(f, QStringLiteral("CheckBox7de"));
  test::Scrivi(f, QStringLiteral("Edit3d"), QStringLiteral("rossi"));
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& r) {
    auto* griglia = r.findChild<platform::Griglia*>(QStringLiteral("DrawGrid1"));
    ASSERT_NE(griglia, nullptr);
    griglia->setCurrentCell(1, 2);
    test::Clicca(r, QStringLiteral("BitBtn3"));
  };
  test::Clicca(f, QStringLiteral("JvXPButton2d"));
  EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit3d"))->text(),
            QStringLiteral("Ferramenta Rossi Snc"));
}

TEST_F(RiepilogoTest, IlTitoloDegliIncassiUsaIlNomePluraleDelTipo) {
  EXPECT_EQ(TitoloRiepilogo(RiepilogoIncassi, 1, false),
            QStringLiteral("Riepilogo ") + NomeTipoDoc(1) + QStringLiteral(" da incassare"));
  EXPECT_EQ(TitoloRiepilogo(RiepilogoIncassi, 5, false),
            QStringLiteral("Riepilogo ") + NomeTipoDoc(5) + QStringLiteral(" da pagare"));
  EXPECT_EQ(TitoloRiepilogo(RiepilogoDocumenti, 1, false),
            QStringLiteral("Riepilogo ") + TitoloArchivioDoc(1));
}

// The series the dialog opens on: the electronic-document summaries of invoices take the series
// set for electronic documents (n = the n-th series, one beyond the series the first).
TEST_F(RiepilogoTest, IRiepiloghiElettroniciApronoSulBollettarioDeiDocumentiElettronici) {
  const int slot = SlotTipoBollettario(1);
  NumBollettari[slot] = 3;
  BollettariPredefiniti[slot] = 2;
  struct Caso {
    int modo, tipo, elettronici, atteso;
  };
  const Caso casi[] = {
      {RiepilogoElettronici, 1, 2, 1},    {RiepilogoContabilizzaFE, 1, 1, 0},
      {RiepilogoElettronici, 1, 100, 0},  {RiepilogoElettronici, 1, 0, 2},
      {RiepilogoDocumenti, 1, 2, 2},
  };
  for (const Caso& c : casi) {
    BollettarioElettronici = c.elettronici;
    int scelta = -1;
    porta().gestori[QStringLiteral("FormRiepDt")] = [&scelta](QDialog& f) {
      scelta = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup3"))->ItemIndex();
      test::Clicca(f, QStringLiteral("BitBtn2"));
    };
    SceltaRiepilogo s;
    EXPECT_FALSE(ChiediDatiRiepilogo(c.tipo, 2024, c.modo, s));
    EXPECT_EQ(scelta, c.atteso) << c.modo << " " << c.elettronici;
  }
}

}  // namespace
}  // namespace qo

// The full grid "JvSg2t" on the page "Visualizzare": every column, the texts of the list, in
// step with the list; a click on the list with the page in front moves its column.
namespace qo {
namespace {

// Every cell of the full grid against the list's, and the document numbers in the rows.
void ConfrontaGrigliaCompleta(const TFormRiepil& finestra, const platform::Griglia& lista,
                              const platform::Griglia& completa, const std::vector<int>& numeri) {
  ASSERT_EQ(completa.columnCount(), finestra.Colonne().Conta());
  ASSERT_EQ(completa.rowCount(), lista.rowCount());
  for (int c = 0; c < completa.columnCount(); ++c)
    EXPECT_EQ(completa.Cella(c, 0), finestra.Colonne().Intestazioni[c]) << c;
  const int numero = finestra.Colonne().Posizione(ColonnaRiep::Numero);
  for (int r = 1; r < completa.rowCount(); ++r) {
    for (int c = 0; c < completa.columnCount(); ++c)
      ASSERT_EQ(completa.Cella(c, r), lista.Cella(c, r)) << "colonna " << c << " riga " << r;
    const std::size_t k = static_cast<std::size_t>(r - 1);
    EXPECT_EQ(completa.Cella(numero, r).trimmed(),
              k < numeri.size() ? QString::number(numeri[k]) : QString())
        << r;
  }
}

TEST_F(RiepilogoTest, LaGrigliaCompletaSegueLaListaConTutteLeColonne) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* lista = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* completa = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg2t"));
  // On the page "Visualizzare", beside the column list.
  auto* pagina = test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet_Vis"));
  EXPECT_TRUE(pagina->isAncestorOf(completa));
  EXPECT_TRUE(pagina->isAncestorOf(
      test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"))));
  // Read-only.
  EXPECT_FALSE(completa->Modifica());
  EXPECT_EQ(completa->editTriggers(), QAbstractItemView::NoEditTriggers);
  const auto numeri = [&finestra] {
    std::vector<int> n;
    for (int r = 1; const RigaRiepilogo* riga = finestra.RigaGriglia(r); ++r)
      n.push_back(riga->Numero);
    return n;
  };
  {
    SCOPED_TRACE("caricamento");
    ConfrontaGrigliaCompleta(finestra, *lista, *completa, {1, 2, 3, 4});
  }
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  EXPECT_EQ(completa->Cella(nome, 2), QStringLiteral("Vernici Bianchi Srl"));

  // A column left out of the list stays in the full grid.
  auto* elenco = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"));
  elenco->item(nome)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(lista->isColumnHidden(lista->Modello().ColonnaVista(nome)));
  EXPECT_FALSE(completa->isColumnHidden(completa->Modello().ColonnaVista(nome)));
  EXPECT_EQ(completa->Cella(nome, 2), QStringLiteral("Vernici Bianchi Srl"));

  // "Inverti", "Nascondi riga", "Ordina", a rewritten row and "Rivisualizza".
  test::Clicca(finestra, QStringLiteral("Button_OrInv"));
  {
    SCOPED_TRACE("Inverti");
    ConfrontaGrigliaCompleta(finestra, *lista, *completa, {4, 3, 2, 1});
  }
  lista->setCurrentCell(2, 1);
  test::Clicca(finestra, QStringLiteral("Button_Nasc"));
  {
    SCOPED_TRACE("Nascondi riga");
    ConfrontaGrigliaCompleta(finestra, *lista, *completa, {4, 2, 1});
  }
  porta().gestori[QStringLiteral("TFormTabOrd")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTabOrd&>(d);
    f.RadioGroup_Cre->ImpostaItemIndex(1);  // "Crescente"
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  lista->setCurrentCell(1, finestra.Colonne().Posizione(ColonnaRiep::Numero));
  test::Clicca(finestra, QStringLiteral("Button_Ordina"));
  {
    SCOPED_TRACE("Ordina");
    ASSERT_EQ(numeri(), (std::vector<int>{1, 2, 4}));
    ConfrontaGrigliaCompleta(finestra, *lista, *completa, {1, 2, 4});
  }
  // A row's document rewritten in place: the list reads its rows again, and so does the
  // full grid.
  finestra.RigheLista()[1].Nome = QStringLiteral("Vernici Bianchi e Figli Srl");
  lista->Modello().RinnovaFonte();
  EXPECT_EQ(completa->Cella(nome, 2), QStringLiteral("Vernici Bianchi e Figli Srl"));
  test::Clicca(finestra, QStringLiteral("Button_Rivis"));
  {
    SCOPED_TRACE("Rivisualizza");
    ConfrontaGrigliaCompleta(finestra, *lista, *completa, numeri());
    EXPECT_EQ(numeri().size(), 4U);
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoTest, UnClicSullaListaPortaLaColonnaNellaGrigliaCompleta) {
  OpzioniRiep = OpzioniRiepilogo();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* lista = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* completa = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg2t"));
  auto* elenco = test::Controllo<QListWidget>(finestra, QStringLiteral("CheckListBox_Vis"));
  auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
  const int nome = finestra.Colonne().Posizione(ColonnaRiep::Nome);
  const int totale = finestra.Colonne().Posizione(ColonnaRiep::Totale);
  // A column before the clicked one is hidden in the list: the full grid still goes to the
  // clicked column's own place.
  elenco->item(1)->setCheckState(Qt::Unchecked);
  // "Dettaglio" in front: the full grid's column stays.
  completa->setCurrentCell(1, 1);
  lista->setCurrentCell(2, totale);
  emit lista->cellClicked(2, totale);
  EXPECT_EQ(completa->currentColumn(), 1);
  // "Visualizzare" in front: the column follows, in the column list and in the full grid.
  pagine->setCurrentWidget(test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet_Vis")));
  ASSERT_EQ(finestra.ModoPannelloInferiore(), 3);
  for (const int colonna : {totale, nome}) {
    lista->setCurrentCell(3, colonna);
    emit lista->cellClicked(3, colonna);
    EXPECT_EQ(completa->currentColumn(), colonna);
    EXPECT_EQ(completa->Cella(completa->currentColumn(), 0), finestra.Colonne().Intestazioni[colonna]);
    EXPECT_EQ(elenco->currentRow(), colonna);
  }
}

// The shown dialog takes the height of the page "Filtri Dettaglio" when ticking "Dettaglio
// documento" shows it, and gives it back when the page goes.
TEST_F(RiepilogoTest, IlDialogoSiAllungaPerLaPaginaDeiFiltri) {
  TFormRiepDt f(DatiRiepDtIniziali(RiepilogoDocumenti, 1, 2024));
  f.show();
  f.resize(700, 300);
  auto* dettaglio = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox2"));
  dettaglio->click();
  ASSERT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("PageControl1"))->isHidden());
  const int conPagina = f.height();
  EXPECT_GT(conPagina, 300);
  dettaglio->click();
  EXPECT_LT(f.height(), conPagina);
  f.close();
}

}  // namespace
}  // namespace qo
