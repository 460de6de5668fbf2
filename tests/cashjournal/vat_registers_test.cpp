// The VAT registers and settlement on sales and purchase invoices saved through the store: the
// register of a month and of a quarter, the per-rate totals, split payment, a reverse-charge
// code and cash-basis VAT in their columns, the settlement equal to the stored headers' VAT
// summed here, the books that cannot be read named to the person, more than twenty rates, and
// the window worked as a person would, its print read back from a PDF with pdftotext.

#include "../documents/store_test_support.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/vat_registers.h"
#include "cashjournal/vat_registers_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace qo {
namespace {

struct Fattura {
  int tipo;  // 1 sales, 5 purchases
  int serie;
  int numero;
  int giorno, mese;
  const char* nome;
  double imponibile1, aliquota1, imponibile2, aliquota2, nonSoggetto;
  double imposta;  // the document's VAT as its header stores it, worked out by hand
  bool notaCredito;
  bool split;
  int ivaPerCassa;
  int rgGiorno, rgMese;  // registration date (0: none)
};

// 100 is a VAT code at rate 0 that is not the exempt code 0 (a reverse-charge code).
const Fattura kFatture[] = {
    {1, 0, 1, 10, 1, "Rossi Srl", 1000, 22, 0, 0, 0, 220, false, false, 0, 0, 0},
    {1, 0, 2, 20, 2, "Bianchi Snc", 500, 10, 200, 22, 0, 94, false, false, 0, 0, 0},
    {1, 0, 3, 1, 3, "Verdi Spa", 100, 22, 0, 0, 0, 22, true, false, 0, 0, 0},
    {1, 0, 4, 10, 3, "Neri Sas", 100, 4, 0, 0, 80, 4, false, false, 0, 0, 0},
    {1, 0, 5, 12, 3, "Gialli Srl", 200, 22, 0, 0, 0, 44, false, false, 1, 0, 0},
    {1, 0, 6, 25, 3, "Comune di Prova", 1000, 22, 0, 0, 0, 220, false, true, 0, 0, 0},
    {1, 0, 7, 5, 4, "Aprile Srl", 300, 22, 0, 0, 0, 66, false, false, 0, 31, 3},
    {5, 0, 1, 15, 1, "Fornitore Uno", 400, 22, 0, 0, 0, 88, false, false, 0, 0, 0},
    {5, 0, 2, 10, 2, "Estero Reverse", 600, 100, 0, 0, 0, 0, false, false, 0, 0, 0},
    {5, 0, 3, 28, 3, "Fornitore Tre", 250, 10, 0, 0, 0, 25, false, false, 0, 0, 0},
};

Documento DocumentoDa(const Fattura& f) {
  Documento doc;
  doc.Tipo = f.tipo;
  doc.Anno = 2024;
  doc.Bollettario = f.serie;
  doc.Numero = f.numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = 100 + f.numero;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = 100 + f.numero;
  t.NUM_FATT = f.numero;
  t.ALFN_FATT2 = QString::number(f.numero);
  t.DGG = static_cast<std::uint16_t>(f.giorno);
  t.DMM = static_cast<std::uint16_t>(f.mese);
  t.DAA = 2024;
  t.RgG = static_cast<std::uint16_t>(f.rgGiorno);
  t.RgM = static_cast<std::uint16_t>(f.rgMese);
  t.RgA = f.rgMese != 0 ? 2024 : 0;
  t.DestFattNom1 = QString::fromUtf8(f.nome);
  t.TOTALI_IMP[1] = f.imponibile1;
  t.ALQ_IVA[1] = f.aliquota1;
  t.TOTALI_IMP[2] = f.imponibile2;
  t.ALQ_IVA[2] = f.aliquota2;
  t.TOT_NON_SOGG = f.nonSoggetto;
  t.TOT_IMPONIBILE = f.imponibile1 + f.imponibile2;
  t.TOT_IMPOSTA = f.imposta;
  t.TOT_FATTURA = t.TOT_IMPONIBILE + (f.split ? 0 : f.imposta) + f.nonSoggetto;
  t.NotaCreditoOk = f.notaCredito;
  t.SplitPaymentOk = f.split;
  t.TpIvaPerCassa = static_cast<std::uint8_t>(f.ivaPerCassa);
  Rec_DettFatt2v riga;
  riga.CodArt = QStringLiteral("ART-%1").arg(f.numero);
  riga.DSCR = QStringLiteral("Articolo %1").arg(f.numero);
  riga.QTA1 = 1;
  riga.PRZ = f.imponibile1;
  doc.Righe.Accoda(riga);
  return doc;
}

QString Importo(double v) {
  return FormattaNumero(12, true, v);
}

class RegistriIvaTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    for (const int tipo : {1, 5}) CreaArchivioVuoto(test::DocArchivio(tipo));
    for (const Fattura& f : kFatture) {
      Documento doc = DocumentoDa(f);
      ASSERT_TRUE(ScriviDocumento(doc, false, true)) << f.nome;
    }
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  static ParametriRegistriIva Parametri(int periodo) {
    ParametriRegistriIva p;
    p.Anno = 2024;
    p.Periodo = periodo;
    p.DataLavoro = QDate(2024, 6, 15);
    return p;
  }

  // The rows whose descriptive column holds the text.
  static std::vector<QStringList> RigheCon(const RegistroIva& r, const QString& testo) {
    const int d = ColonneRegistro(r.SoloLiquidazione).Descrizione;
    std::vector<QStringList> trovate;
    for (const QStringList& riga : r.Righe)
      if (riga[d] == testo) trovate.push_back(riga);
    return trovate;
  }
  static QStringList RigaCon(const RegistroIva& r, const QString& testo) {
    const auto righe = RigheCon(r, testo);
    EXPECT_EQ(righe.size(), 1u) << testo.toStdString();
    return righe.empty() ? QStringList() : righe.front();
  }

  // The per-rate rows of a side: Cod.IVA -> (taxable, VAT), read from the rows after the side's
  // "--- per codici IVA ---" separator up to its end.
  static std::map<QString, std::pair<QString, QString>> PerCodice(const RegistroIva& r,
                                                                  bool vendite) {
    const ColonneRegistroIva c = ColonneRegistro(false);
    const int prima = vendite ? r.PrimaVendite : r.PrimaAcquisti;
    const int ultima = vendite ? r.UltimaVendite : r.UltimaAcquisti;
    std::map<QString, std::pair<QString, QString>> mappa;
    bool dentro = false;
    for (int k = prima; k <= ultima; ++k) {
      const QStringList& riga = r.Righe[static_cast<std::size_t>(k)];
      if (riga[c.Descrizione] == QStringLiteral("--- per codici IVA ---")) {
        dentro = true;
        continue;
      }
      if (dentro && riga[c.Descrizione].isEmpty() && !riga[c.CodIva].isEmpty())
        mappa[riga[c.CodIva]] = {riga[c.Imponibile], riga[c.Imposta]};
    }
    return mappa;
  }

  // The settlement figures from the stored headers, read back from the store: each side's VAT
  // (credit notes negative) less the VAT of its split-payment documents, for the documents
  // whose document date lies in [da, a].
  static void IvaDaTestate(QDate da, QDate a, double& vendite, double& acquisti) {
    vendite = acquisti = 0;
    for (const Fattura& f : kFatture) {
      const std::optional<Documento> doc = LeggiDocumento(f.tipo, 2024, f.serie, f.numero);
      ASSERT_TRUE(doc.has_value());
      const Rec_TestFatt2v& t = doc->Testata.REC;
      const QDate data(t.DAA, t.DMM, t.DGG);
      if (data < da || data > a) continue;
      const double s = t.NotaCreditoOk ? -1 : 1;
      const double iva = t.SplitPaymentOk ? 0.0 : s * t.TOT_IMPOSTA;
      (f.tipo == 1 ? vendite : acquisti) += iva;
    }
  }
};

TEST_F(RegistriIvaTest, TrimestreConTotaliPerAliquotaELiquidazione) {
  ParametriRegistriIva p = Parametri(13);  // I° Trimestre
  p.Credito = QStringLiteral("50");
  p.Maggiorazione = QStringLiteral("1");
  const RegistroIva r = CompilaRegistriIva(p);
  EXPECT_TRUE(r.Avvisi.isEmpty()) << r.Avvisi.join(u'\n').toStdString();
  const ColonneRegistroIva c = ColonneRegistro(false);
  ASSERT_FALSE(r.SoloLiquidazione);
  ASSERT_EQ(r.Righe[0][c.Debito], QStringLiteral("IVA a Debito"));
  EXPECT_EQ(r.Righe[1][c.Descrizione], QStringLiteral("V E N D I T E"));
  EXPECT_EQ(r.Righe[static_cast<std::size_t>(r.PrimaAcquisti)][c.Descrizione],
            QStringLiteral("A C Q U I S T I"));

  // Document rows: April's invoice is left out; the credit note is negative; a document of two
  // rates has two rows, the second without the document's cells.
  EXPECT_TRUE(RigheCon(r, QStringLiteral("Aprile Srl")).empty());
  const QStringList nota = RigaCon(r, QStringLiteral("Verdi Spa"));
  EXPECT_EQ(nota[c.TipoDoc], QStringLiteral("Nota credito"));
  EXPECT_EQ(nota[c.Imponibile], QStringLiteral("-100,00"));
  EXPECT_EQ(nota[c.Imposta], QStringLiteral("-22,00"));
  EXPECT_EQ(nota[c.Debito], QStringLiteral("-22,00"));
  EXPECT_TRUE(nota[c.Credito].isEmpty());
  const QStringList bianchi = RigaCon(r, QStringLiteral("Bianchi Snc"));
  EXPECT_EQ(bianchi[c.Data], QStringLiteral("20/02/2024"));
  EXPECT_EQ(bianchi[c.TipoDoc], QStringLiteral("Fattura Emessa"));
  EXPECT_EQ(bianchi[c.Prot], QStringLiteral("2"));
  EXPECT_EQ(bianchi[c.Imponibile], QStringLiteral("500,00"));
  EXPECT_EQ(bianchi[c.Imposta], QStringLiteral("50,00"));
  int rigaBianchi = 0;
  for (std::size_t k = 0; k < r.Righe.size(); ++k)
    if (r.Righe[k][c.Descrizione] == QStringLiteral("Bianchi Snc")) rigaBianchi = int(k);
  const QStringList seconda = r.Righe[static_cast<std::size_t>(rigaBianchi + 1)];
  EXPECT_TRUE(seconda[c.Descrizione].isEmpty());
  EXPECT_TRUE(seconda[c.Data].isEmpty());
  EXPECT_EQ(seconda[c.Imponibile], QStringLiteral("200,00"));
  EXPECT_EQ(seconda[c.Imposta], QStringLiteral("44,00"));
  // Cash-basis VAT counts by the document's date like any other.
  EXPECT_EQ(RigaCon(r, QStringLiteral("Gialli Srl"))[c.Debito], QStringLiteral("44,00"));
  // Purchases: VAT in "IVA a Credito"; the reverse-charge code has its taxable and no VAT.
  const QStringList fornitore = RigaCon(r, QStringLiteral("Fornitore Uno"));
  EXPECT_EQ(fornitore[c.TipoDoc], QStringLiteral("Fattura Ricevuta"));
  EXPECT_EQ(fornitore[c.Credito], QStringLiteral("88,00"));
  EXPECT_TRUE(fornitore[c.Debito].isEmpty());
  const QStringList reverse = RigaCon(r, QStringLiteral("Estero Reverse"));
  EXPECT_EQ(reverse[c.Imponibile], QStringLiteral("600,00"));
  EXPECT_TRUE(reverse[c.Imposta].isEmpty());

  // Per-rate totals, worked out by hand from the table of invoices.
  const auto vendite = PerCodice(r, true);
  EXPECT_EQ(vendite.at(QStringLiteral("22")),
            std::make_pair(Importo(2300), QStringLiteral("506,00")));
  EXPECT_EQ(vendite.at(QStringLiteral("10")),
            std::make_pair(QStringLiteral("500,00"), QStringLiteral("50,00")));
  EXPECT_EQ(vendite.at(QStringLiteral("4")),
            std::make_pair(QStringLiteral("100,00"), QStringLiteral("4,00")));
  EXPECT_EQ(vendite.size(), 3u);
  const auto acquisti = PerCodice(r, false);
  EXPECT_EQ(acquisti.at(QStringLiteral("22")),
            std::make_pair(QStringLiteral("400,00"), QStringLiteral("88,00")));
  EXPECT_EQ(acquisti.at(QStringLiteral("10")),
            std::make_pair(QStringLiteral("250,00"), QStringLiteral("25,00")));
  // The reverse-charge code is a code of its own, not "Esente".
  EXPECT_EQ(acquisti.size(), 3u);
  const QStringList esente = RigaCon(r, QStringLiteral("Esente"));
  EXPECT_EQ(esente[c.CodIva], QStringLiteral("0"));
  EXPECT_EQ(esente[c.Imponibile], QStringLiteral("80,00"));
  // Split payment: the VAT stays on its rate and comes off again on its own row.
  const QStringList split = RigaCon(r, QStringLiteral("Iva a carico del Cessionario"));
  EXPECT_EQ(split[c.Imposta], QStringLiteral("-220,00"));
  EXPECT_EQ(split[c.Debito], QStringLiteral("-220,00"));
  // The side's totals row follows "--- TOTALI ---".
  const auto totali = RigheCon(r, QStringLiteral("--- TOTALI ---"));
  ASSERT_EQ(totali.size(), 2u);

  // The settlement equals the stored headers' VAT summed here.
  double iva[2];
  IvaDaTestate(QDate(2024, 1, 1), QDate(2024, 3, 31), iva[0], iva[1]);
  EXPECT_DOUBLE_EQ(iva[0], 340.0);
  EXPECT_DOUBLE_EQ(iva[1], 113.0);
  EXPECT_EQ(RigaCon(r, QStringLiteral("Prospetto liquidazione IVA I° Trimestre 2024"))[c.Imposta],
            QString());
  EXPECT_EQ(RigaCon(r, QStringLiteral("Totale IVA Vendite"))[c.Debito], Importo(iva[0]));
  EXPECT_EQ(RigaCon(r, QStringLiteral("Totale IVA Acquisti"))[c.Credito], Importo(iva[1]));
  EXPECT_EQ(RigaCon(r, QStringLiteral("Credito IVA precedente"))[c.Credito],
            QStringLiteral("50,00"));
  const double debito = iva[0] - iva[1] - 50;
  EXPECT_EQ(RigaCon(r, QStringLiteral("Totale IVA a Debito"))[c.Debito], Importo(debito));
  // The percentage in the label as the percentage format writes it.
  EXPECT_EQ(RigaCon(r, QStringLiteral("Maggiorazione (") + FormattaNumero(14, false, 1) +
                           QStringLiteral("%)"))[c.Debito],
            QStringLiteral("1,77"));
  EXPECT_EQ(RigaCon(r, QStringLiteral("Imposta da versare"))[c.Debito], QStringLiteral("178,77"));
}

TEST_F(RegistriIvaTest, MeseConDebitoSottoLaSogliaEDataDiRegistrazione) {
  const RegistroIva marzo = CompilaRegistriIva(Parametri(3));
  double iva[2];
  IvaDaTestate(QDate(2024, 3, 1), QDate(2024, 3, 31), iva[0], iva[1]);
  const ColonneRegistroIva c = ColonneRegistro(false);
  EXPECT_EQ(RigaCon(marzo, QStringLiteral("Totale IVA Vendite"))[c.Debito], Importo(iva[0]));
  EXPECT_EQ(RigaCon(marzo, QStringLiteral("Totale IVA Acquisti"))[c.Credito], Importo(iva[1]));
  EXPECT_EQ(RigaCon(marzo, QStringLiteral("Totale IVA a Debito"))[c.Debito], QStringLiteral("1,00"));
  RigaCon(marzo, QStringLiteral("Versamento IVA da effettuare nella prossima liquidazione"));
  EXPECT_TRUE(RigheCon(marzo, QStringLiteral("Imposta da versare")).empty());

  // By registration date only April's invoice, registered on 31 March, is in the quarter.
  ParametriRegistriIva p = Parametri(13);
  p.SceltaData = 1;
  p.Acquisti = p.Liquidazione = false;
  const RegistroIva registrate = CompilaRegistriIva(p);
  const QStringList aprile = RigaCon(registrate, QStringLiteral("Aprile Srl"));
  EXPECT_EQ(aprile[c.Data], QStringLiteral("31/03/2024"));
  EXPECT_EQ(aprile[c.DataDoc], QStringLiteral("05/04/2024"));
  EXPECT_TRUE(RigheCon(registrate, QStringLiteral("Rossi Srl")).empty());
  EXPECT_TRUE(RigheCon(registrate, QStringLiteral("A C Q U I S T I")).empty());

  // No period: no document, nothing to pay.
  const RegistroIva nessuno = CompilaRegistriIva(Parametri(0));
  EXPECT_TRUE(RigheCon(nessuno, QStringLiteral("Rossi Srl")).empty());
  RigaCon(nessuno, QStringLiteral("Nessun versamento IVA da effettuare"));
}

TEST_F(RegistriIvaTest, SoloLiquidazioneEDebitoPrecedente) {
  ParametriRegistriIva p = Parametri(13);
  p.Vendite = p.Acquisti = false;
  p.Credito = QStringLiteral("-100");
  const RegistroIva r = CompilaRegistriIva(p);
  ASSERT_TRUE(r.SoloLiquidazione);
  ASSERT_EQ(r.Colonne, 6);
  const ColonneRegistroIva c = ColonneRegistro(true);
  EXPECT_EQ(r.Righe[0][c.Descrizione], QStringLiteral("Descrizione"));
  EXPECT_TRUE(RigheCon(r, QStringLiteral("Rossi Srl")).empty());
  EXPECT_EQ(RigaCon(r, QStringLiteral("Dedito IVA precedente"))[c.Debito],
            QStringLiteral("100,00"));
  // 340 - 113 + 100.
  EXPECT_EQ(RigaCon(r, QStringLiteral("Totale IVA a Debito"))[c.Debito], QStringLiteral("327,00"));
  // Each side ends with its totals over its per-rate rows: 506 + 50 + 4 - 220 of sales.
  const auto totali = RigheCon(r, QStringLiteral("--- TOTALI ---"));
  ASSERT_EQ(totali.size(), 2u);
  int riga = 0;
  for (std::size_t k = 0; k < r.Righe.size(); ++k)
    if (r.Righe[k][c.Descrizione] == QStringLiteral("--- TOTALI ---")) {
      riga = int(k);
      break;
    }
  EXPECT_EQ(r.Righe[static_cast<std::size_t>(riga + 1)][c.Imposta], QStringLiteral("340,00"));
}

TEST_F(RegistriIvaTest, DueBollettariNelProtocollo) {
  Fattura b{1, 1, 1, 15, 2, "Serie Bi Srl", 100, 22, 0, 0, 0, 22, false, false, 0, 0, 0};
  Documento doc = DocumentoDa(b);
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(ScriviDocumento(doc, false, true));
  ParametriRegistriIva p = Parametri(13);
  p.SerieVendite = QStringLiteral("AB");
  // The editor holds a quote of another year (set only to check this): the register lists by
  // its own types and year, and leaves the editor's document as it was.
  TipoDocAttivo = 3;
  AnnoDocAttivo = 2019;
  const RegistroIva r = CompilaRegistriIva(p);
  EXPECT_EQ(TipoDocAttivo, 3);
  EXPECT_EQ(AnnoDocAttivo, 2019);
  const ColonneRegistroIva c = ColonneRegistro(false);
  EXPECT_EQ(RigaCon(r, QStringLiteral("Serie Bi Srl"))[c.Prot], QStringLiteral("1/B"));
  EXPECT_EQ(RigaCon(r, QStringLiteral("Rossi Srl"))[c.Prot], QStringLiteral("1/A"));
  // With one series chosen, no suffix.
  p.SerieVendite = QStringLiteral("B");
  const RegistroIva solo = CompilaRegistriIva(p);
  EXPECT_EQ(RigaCon(solo, QStringLiteral("Serie Bi Srl"))[c.Prot], QStringLiteral("1"));
  EXPECT_TRUE(RigheCon(solo, QStringLiteral("Rossi Srl")).empty());
}

// A book that cannot be read is no longer left out in silence: the register names it, and the
// window tells the person the register is incomplete.
TEST_F(RegistriIvaTest, LibroNonLeggibileOBloccatoVieneSegnalato) {
  // The purchases' header file replaced by something that cannot be opened as a file.
  const QString tst = NomeFileDoc(5, 2024, 0, QStringLiteral("TST"), false);
  ASSERT_TRUE(QFile::remove(tst));
  ASSERT_TRUE(QDir().mkdir(tst));
  const RegistroIva r = CompilaRegistriIva(Parametri(13));
  ASSERT_EQ(r.Avvisi.size(), 1);
  EXPECT_TRUE(r.Avvisi[0].startsWith(QStringLiteral("Archivio non leggibile")));
  EXPECT_TRUE(r.Avvisi[0].contains(QStringLiteral("Fatture di acquisto, bollettario A, anno 2024")));
  ASSERT_TRUE(QDir().rmdir(tst));
  ASSERT_TRUE(QFile(tst).open(QIODevice::WriteOnly));

  // The sales book locked by another workstation: the lock's question is answered "no".
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  const int slot = SlotMultiUtDoc(1, 0, 2024);
  NumPostazione = 3;
  ASSERT_EQ(BloccaFileMultiUt(slot, false), 0);
  NumPostazione = 2;
  for (int k = 0; k < 4; ++k) porta().Rispondi(2);
  ParametriRegistriIva p = Parametri(13);
  p.Acquisti = p.Liquidazione = false;
  const RegistroIva bloccato = CompilaRegistriIva(p);
  ASSERT_EQ(bloccato.Avvisi.size(), 1);
  EXPECT_TRUE(bloccato.Avvisi[0].startsWith(QStringLiteral("Archivio bloccato")));
  EXPECT_TRUE(RigheCon(bloccato, QStringLiteral("Rossi Srl")).empty());
  porta().risposte.clear();
  NumPostazione = 3;
  SbloccaFileMultiUt(slot, false, false);
  NumPostazione = 2;
  ModoRete = false;
}

// Twenty-five distinct rates keep twenty-five per-rate rows, none folded into another.
TEST(RegistriIvaCompilatore, PiuDiVentiAliquoteHannoOgnunaLaSuaRiga) {
  ParametriRegistriIva p;
  p.Anno = 2024;
  p.Periodo = 17;
  p.Acquisti = p.Liquidazione = false;
  CompilatoreRegistroIva compilatore(p, 25);
  compilatore.IniziaLato(true);
  double ivaTotale = 0;
  for (int k = 1; k <= 25; ++k) {
    Rec_TestFatt2v t;
    t.DGG = 1;
    t.DMM = 2;
    t.DAA = 2024;
    t.NumDoc = k;
    t.TOTALI_IMP[1] = 100.0 * k;
    t.ALQ_IVA[1] = k;
    ASSERT_TRUE(compilatore.NelPeriodo(t));
    compilatore.AggiungiDocumento(t);
    ivaTotale += k * k;  // 100 k at k%
  }
  compilatore.ChiudiLato();
  ASSERT_EQ(compilatore.Aliquote().size(), 25u);
  for (int k = 1; k <= 25; ++k) {
    const auto& v = compilatore.Aliquote()[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(v.aliquota, k);
    EXPECT_DOUBLE_EQ(v.imponibile[0], 100.0 * k);
    EXPECT_DOUBLE_EQ(v.imposta[0], double(k * k));
  }
  const RegistroIva r = std::move(compilatore).Risultato();
  const ColonneRegistroIva c = ColonneRegistro(false);
  int righePerCodice = 0;
  bool dentro = false;
  double somma = 0;
  for (const QStringList& riga : r.Righe) {
    if (riga[c.Descrizione] == QStringLiteral("--- per codici IVA ---")) dentro = true;
    else if (dentro && !riga[c.CodIva].isEmpty()) {
      ++righePerCodice;
      double v = 0;
      ASSERT_TRUE(ConvertiNumero(riga[c.Imposta], v, 12));
      somma += v;
    }
  }
  EXPECT_EQ(righePerCodice, 25);
  EXPECT_DOUBLE_EQ(somma, ivaTotale);
  // The table grew past its starting 5 x 25 + 13 rows only as it needed.
  EXPECT_GE(r.Righe.size(), 138u);
}

TEST(RegistriIvaPeriodi, IntervalliETitoli) {
  const QDate lavoro(2024, 6, 15);
  struct Caso {
    int periodo;
    QDate da, a;
  };
  const Caso casi[] = {
      {2, {2024, 2, 1}, {2024, 2, 29}},    {14, {2024, 4, 1}, {2024, 6, 30}},
      {16, {2024, 10, 1}, {2024, 12, 31}}, {17, {2024, 1, 1}, {2024, 12, 31}},
      {18, {2024, 6, 13}, {2024, 6, 13}},  {22, {2024, 6, 17}, {2024, 6, 17}},
      {23, {2023, 6, 15}, {2024, 6, 15}},  {24, {2023, 1, 1}, {2023, 12, 31}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.periodo);
    int da = 0, a = 0;
    ASSERT_TRUE(IntervalloPeriodoRegistro(c.periodo, 2024, lavoro, da, a));
    EXPECT_EQ(da, c.da.day() + c.da.month() * 35 + c.da.year() * 500);
    EXPECT_EQ(a, c.a.day() + c.a.month() * 35 + c.a.year() * 500);
  }
  int da = 0, a = 0;
  EXPECT_FALSE(IntervalloPeriodoRegistro(0, 2024, lavoro, da, a));
  EXPECT_EQ(CreaTitoloRegistro(true, true, true, 13, 2024),
            QStringLiteral("Registro e Liquidazione IVA  I° Trimestre 2024"));
  EXPECT_EQ(CreaTitoloRegistro(false, false, true, 3, 2024),
            QStringLiteral("Liquidazione IVA  Marzo 2024"));
  EXPECT_EQ(CreaTitoloRegistro(true, false, false, 17, 2024),
            QStringLiteral("Registro IVA Vendite  Anno 2024"));
  EXPECT_EQ(CreaTitoloRegistro(false, false, false, 17, 2024), QString());
  EXPECT_EQ(CreaTitoloRegistro(true, true, false, 0, 2024), QStringLiteral("Registro IVA "));
}

// The window as the main window opens it: the quarter computed, the table shown, the print
// through the text preview to a PDF read back with pdftotext, and the surcharge and credit
// kept for the next opening.
TEST_F(RegistriIvaTest, FinestraCalcolaStampaERicorda) {
  RegistroIvaMaggiorazione = QStringLiteral("1|50|");
  QString pdf = Percorso(QStringLiteral("registro.pdf"));
  QString anteprima;
  bool vista = false;
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&anteprima](QDialog& d) {
    anteprima = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    test::Clicca(d, QStringLiteral("BitBtn_Stampa"));
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  porta().gestori[QStringLiteral("FormRegIVA")] = [this, &vista](QDialog& d) {
    auto& f = static_cast<TFormRegIVA&>(d);
    vista = true;
    EXPECT_TRUE(f.windowTitle().endsWith(
        QStringLiteral("Registi IVA Vendite, Acquisti e/o Liquidazione IVA")));
    EXPECT_EQ(f.Edit_Magg->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Edit_Cred->text(), QStringLiteral("50"));
    EXPECT_EQ(f.SpinEdit3_Anno->value(), 2024);
    EXPECT_TRUE(f.StringGrid3->isHidden());
    EXPECT_TRUE(f.Button_St->isHidden());
    f.ComboBox_Per->setCurrentIndex(13);
    // The date choice comes back from the last-used values ("Data Registrazione" at first).
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Data Registrazione"));
    f.ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(f.Edit3_Titolo->text(),
              QStringLiteral("Registro e Liquidazione IVA  I° Trimestre 2024"));
    test::Clicca(d, QStringLiteral("Button_Calc"));
    EXPECT_FALSE(f.StringGrid3->isHidden());
    EXPECT_FALSE(f.Button_St->isHidden());
    int riga = 0;
    for (int r = 1; r < f.StringGrid3->rowCount(); ++r)
      if (f.StringGrid3->Cella(2, r) == QStringLiteral("Imposta da versare")) riga = r;
    ASSERT_GT(riga, 0);
    EXPECT_EQ(f.StringGrid3->Cella(9, riga), QStringLiteral("178,77"));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty()) << test::DifettiAdattamento(d).join(u'\n').toStdString();
    test::Clicca(d, QStringLiteral("Button_St"));
    f.Edit_Cred->setText(QStringLiteral("75"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  // The text print of the grid (the graphic one is another window).
  StampaTabellareScelte = ConModoStampa(QString(), 22, false);
  ApriRegistriIva(2024);
  EXPECT_EQ(RegistroIvaData, 0);
  EXPECT_TRUE(vista);
  EXPECT_EQ(RegistroIvaMaggiorazione, QStringLiteral("1|75|"));
  // Long labels are spread over two lines of the text print.
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Prospetto"))) << anteprima.toStdString();
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0);
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(testo.contains(QStringLiteral("Registro e Liquidazione IVA"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Bianchi Snc")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Cessionario")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Nota")));
  EXPECT_TRUE(testo.contains(QStringLiteral("178,77")));
  EXPECT_TRUE(testo.contains(Importo(2300)));
}

}  // namespace
}  // namespace qo
