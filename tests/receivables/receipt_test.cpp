// The payment receipt: its yearly number counter, the reason cut into printed rows, and the
// window as a person uses it, the receipt written as PDF through the print engine and read
// back with pdftotext (poppler-utils).

#include "receivables/receipt.h"
#include "receivables/receipt_window.h"

#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "printing/defaults/default_layouts.h"
#include "printing/engine/document_print.h"
#include "registry/archive/archive_context.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

#include <deque>

#include <gtest/gtest.h>

namespace qo {
namespace {

class RicevutaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
  }
};

QByteArray Contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The counter holds the next number: a missing file proposes 1 and keeps 2; every taking uses
// one number; "Aggiorna numero progressivo" to 40 makes 40 the next one. Years are apart.
TEST_F(RicevutaTest, NumerazioneAnnuale) {
  EXPECT_TRUE(PercorsoNumeroRicevuta(2024).endsWith(QStringLiteral("/NP_Ric24.dat")));
  int n = 0;
  ASSERT_TRUE(RiservaNumeroRicevuta(2024, n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Contenuto(PercorsoNumeroRicevuta(2024)), QByteArray("2\r\n"));
  ASSERT_TRUE(RiservaNumeroRicevuta(2024, n));
  EXPECT_EQ(n, 2);
  ASSERT_TRUE(AggiornaNumeroRicevuta(2024, 40));
  ASSERT_TRUE(RiservaNumeroRicevuta(2024, n));
  EXPECT_EQ(n, 40);
  ASSERT_TRUE(RiservaNumeroRicevuta(2025, n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
}

// A damaged counter is reported and kept: it used to propose 0 and restart the file at 1, so
// the year's numbers were given a second time.
TEST_F(RicevutaTest, ContatoreErratoSegnalatoENonAzzerato) {
  int anno = 2024;
  for (const char* contenuto : {"abc\r\n", "\r\n", "0\r\n"}) {
    SCOPED_TRACE(contenuto);
    porta().messaggi.clear();
    ++anno;
    const QString percorso = PercorsoNumeroRicevuta(anno);
    test::ScriviFile(percorso, contenuto);
    int n = 7;
    EXPECT_FALSE(RiservaNumeroRicevuta(anno, n));
    EXPECT_EQ(n, 0);
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().at(0).endsWith(QStringLiteral("Dati numerici errati -> ") +
                                                       percorso));
    EXPECT_EQ(Contenuto(percorso), QByteArray(contenuto));
  }
}

// The reason's lines joined with blanks until 60 characters are passed; longer text cut by
// word wrap into rows of at most 60; the last non-blank row carries quantity 1 and the sum.
TEST(RigheCausaleRicevuta, UniteETagliateA60) {
  EXPECT_EQ(RigheCausaleRicevuta({"Saldo fattura 12", "del 3 marzo", "grazie"}),
            QStringList{"Saldo fattura 12 del 3 marzo grazie"});
  // 130 characters: 26 words of four letters and a blank.
  QString lunga;
  for (int i = 0; i < 26; ++i) lunga += QStringLiteral("abcd ");
  lunga.chop(1);
  lunga += QStringLiteral("X");
  ASSERT_EQ(lunga.size(), 130);
  const QStringList righe = RigheCausaleRicevuta({lunga});
  ASSERT_EQ(righe.size(), 3);
  for (const QString& r : righe) EXPECT_LE(r.size(), 60);
  EXPECT_EQ(righe.join(QString()).remove(' '), QString(lunga).remove(' '));
  // Every row ends at a word's end: 12 words fit in 60 characters.
  EXPECT_EQ(righe.at(0).trimmed(), QStringList(12, QStringLiteral("abcd")).join(' '));

  DatiRicevuta d;
  d.Numero = 5;
  d.Somma = 1234.5;
  d.Causale = {lunga, QString()};
  const Documento doc = DocumentoRicevuta(d);
  std::vector<const ARTC*> nodi;
  for (const ARTC& r : doc.Righe) nodi.push_back(&r);
  ASSERT_EQ(nodi.size(), 3u);
  EXPECT_EQ(nodi[0]->REC.DSCR, righe.at(0));
  EXPECT_EQ(nodi[0]->REC.QTA1, 0.0);
  EXPECT_EQ(nodi[2]->REC.QTA1, 1.0);
  EXPECT_EQ(nodi[2]->REC.PRZ, 1234.5);
  EXPECT_EQ(nodi[2]->Importo3, 1234.5);
  EXPECT_EQ(doc.Testata.REC.ALFN_FATT2, QStringLiteral("05"));
  EXPECT_EQ(doc.Testata.REC.TOT_FATTURA, 1234.5);
}

// A customers registry of one element with the six fields the receipt reads.
struct ClientiDiProva {
  RecArchivio a;
  std::deque<ELEM> elementi;
  ClientiDiProva() {
    a.TipoArc7 = AClienti7;
    a.TP_ARC = 101;
    const int lunghezze[7] = {0, 30, 30, 30, 20, 2, 5};  // fields 1..6
    int inizio = 1;
    for (int n = 1; n <= 6; ++n) {
      INF_CAMPI& d = a.DatiCampi[n];
      d.NomeCampo = QStringLiteral("Campo %1").arg(n);
      d.InizioCampo = inizio;
      d.LunghCampo = lunghezze[n];
      a.DAT.CorrCampiDef3[n] = n;
      inizio += lunghezze[n];
    }
    a.Arita = 6;
    const char* valori[7] = {
        "", "Ferramenta Rossi Snc", "di Mario Rossi", "Corso Italia 12", "Milano", "MI", "20122"};
    QString testo;
    for (int n = 1; n <= 6; ++n)
      testo += QString::fromUtf8(valori[n]).leftJustified(lunghezze[n], QLatin1Char(' '), true);
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = 1;
    ImpostaTestoElemento(&e, testo);
    a.PE = &e;
    a.PElemtr = &e;
  }
};

QString TestoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The window as a person uses it: number, payer and sum in words filled; the print buttons
// wait for a module; "-> PDF" writes the receipt through the print engine, and pdftotext reads
// back the payer, the number, the reason and the sum. The number printed comes back, and the
// caller's current document is as it was.
TEST_F(RicevutaTest, FinestraStampaInPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_GT(InstallaModuliPredefiniti(), 0);
  ClientiDiProva clienti;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Documento del chiamante");
  Rec_DettFatt2v rigaChiamante;
  rigaChiamante.DSCR = QStringLiteral("Riga del chiamante");
  DocumentoAttivo().Righe.Libera();
  DocumentoAttivo().Righe.Accoda(rigaChiamante);
  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2023;
  RicevutaModulo.clear();
  const QString pdf = Percorso(QStringLiteral("Ric N 01.pdf"));
  porta().fileScelti.push_back(pdf);
  porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& f) {
    auto& w = static_cast<TFormRicevuta&>(f);
    EXPECT_EQ(w.SpinEdit1->value(), 1);
    EXPECT_TRUE(w.SpeedButton1->isHidden());
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Ferramenta Rossi Snc"));
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("di Mario Rossi"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("Corso Italia 12"));
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("20122 Milano MI"));
    EXPECT_TRUE(w.Edit1->text().endsWith(QStringLiteral("234,50")))
        << w.Edit1->text().toStdString();
    EXPECT_EQ(w.Edit6->text(), QStringLiteral("milleduecentotrentaquattro/50"));
    EXPECT_FALSE(w.BitBtn_Pdf->isEnabled());
    test::Scrivi(f, QStringLiteral("Edit7"), DirModuli + QStringLiteral("/Fattura Def"));
    EXPECT_TRUE(w.BitBtn_Pdf->isEnabled());
    porta().Rispondi(2);  // the created PDF is not opened
    test::Clicca(f, QStringLiteral("BitBtn_Pdf"));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
  };
  EXPECT_EQ(ApriRicevuta(TipoDocFattura, &clienti.a, 15, 6, 2024,
                         QStringLiteral("Saldo fattura 12 del 3 marzo"), 1234.5),
            1);
  // The caller's current document is as it was: its rows used to be emptied by the receipt.
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Documento del chiamante"));
  ASSERT_EQ(DocumentoAttivo().Righe.Conta(), 1);
  EXPECT_EQ(DocumentoAttivo().Righe.begin()->REC.DSCR, QStringLiteral("Riga del chiamante"));
  EXPECT_EQ(TipoDocAttivo, TipoDocFattura);
  EXPECT_EQ(AnnoDocAttivo, 2023);
  DocumentoAttivo().Righe.Libera();
  EXPECT_EQ(RicevutaModulo, DirModuli + QStringLiteral("/Fattura Def"));
  ASSERT_TRUE(QFile::exists(pdf)) << porta().testiMostrati().join('\n').toStdString();
  const QString testo = TestoPdf(pdf);
  for (const char* atteso : {"Ferramenta Rossi Snc", "Corso Italia 12", "15/06/2024",
                             "Saldo fattura 12 del 3 marzo", "1.234,50"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso)) ||
                testo.contains(QString::fromUtf8(atteso).remove('.')))
        << atteso << "\n"
        << testo.toStdString();
  // The next opening proposes the next number.
  int n = 0;
  ASSERT_TRUE(RiservaNumeroRicevuta(2024, n));
  EXPECT_EQ(n, 2);
}

// A number set by hand and confirmed becomes the next one proposed.
TEST_F(RicevutaTest, AggiornaNumeroProgressivoDallaFinestra) {
  porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& f) {
    auto& w = static_cast<TFormRicevuta&>(f);
    w.SpinEdit1->setValue(40);
    EXPECT_FALSE(w.SpeedButton1->isHidden());
    porta().Rispondi(1);
    test::Clicca(f, QStringLiteral("SpeedButton1"));
    test::Clicca(f, QStringLiteral("JvXPButton1"));
  };
  EXPECT_EQ(ApriRicevuta(TipoDocFattura, nullptr, 1, 2, 2024, QString(), 10), 0);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(
      QStringLiteral("Confermi aggiornamento numero progressivo relativo all'anno 2024")));
  int n = 0;
  ASSERT_TRUE(RiservaNumeroRicevuta(2024, n));
  EXPECT_EQ(n, 40);
}

}  // namespace
}  // namespace qo
