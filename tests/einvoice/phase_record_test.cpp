// The phase record of an issued e-invoice and its year folder: the line layout written by
// hand from the record's table, the name of the record, the notice kinds, and what the
// cancellation of a document does to its e-invoice files before and after dispatch.

#include "einvoice/data/phase_record.h"
#include "documents/store/document.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Gives n empty strings, so that the layouts below can state a run of empty lines as a count.
QStringList Vuote(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString();
  return l;
}

// Compares the written lines with a layout made by hand, then reads that same layout back, so that
// writer and reader are both held to one table and not just to each other.
TEST(RecordFasiFE, RigheDiUnRecordSenzaNotifiche) {
  RecFasiDocXml r;
  r.fase1 = true;
  r.numero = " 12 ";
  r.data = "05/03/2024";
  r.fileXml = "IT01234567890_1WSPA.xml";
  r.fase3 = true;
  r.dataTrasmissione = "06/03/2024";
  r.canale = 0;
  r.notifiche.resize(8);
  QStringList attese;
  attese << "$cFe#1" << "1" << "12" << "05/03/2024" << "IT01234567890_1WSPA.xml"  // 1-5
         << "" << "" << ""                                                      // 6-8
         << "1" << "06/03/2024" << ""  // 9-11: channel 0 as an empty line
         << "" << "" << "" << ""       // 12-15
         << Vuote(30) << "ScNfilVx9Ukj" << "";
  EXPECT_EQ(RigheFasiDocXml(r), attese);

  RecFasiDocXml letto;
  const EsitoLetturaFasi esito = LeggiRigheFasiDocXml(attese, 3, letto);
  EXPECT_FALSE(esito.versioneErrata);
  EXPECT_EQ(letto.canale, 0);
  EXPECT_EQ(letto.numero, "12");
  EXPECT_TRUE(letto.fase3);
  ASSERT_EQ(letto.notifiche.size(), 8u);  // a grid of 9 rows with its title
  EXPECT_EQ(letto.notifiche[7].numero, "8");
}

// Of four rows only the second holds values, so two are written: row 1 is kept, though empty,
// because the place of a row in the file is its position, while the empty rows 3 and 4 are
// dropped.
TEST(RecordFasiFE, RigheDiNotificaEMarcatori) {
  RecFasiDocXml r;
  r.canale = 1;
  r.notifiche.resize(4);
  r.notifiche[1].data = "07/03/2024";
  r.notifiche[1].esito = "3";
  r.notifiche[1].file = "X_RC_001.xml";
  const QStringList righe = RigheFasiDocXml(r);
  // The head takes 47 lines and a notice 16 (five values, ten empty lines, the marker). Two
  // notices make 79 lines: row 1 starts at index 47 and row 2 at index 63.
  ASSERT_EQ(righe.size(), 47 + 2 * 16);
  EXPECT_EQ(righe[10], "1");   // line 11: channel 1
  EXPECT_EQ(righe[46], "2");   // line 47: the last row holding a value is row 2
  EXPECT_EQ(righe.mid(63, 5), (QStringList{"", "07/03/2024", "3", "X_RC_001.xml", ""}));
  EXPECT_EQ(righe.last(), "ScNfilVx9Ukj");

  // Lines a later version adds before a marker are skipped.
  QStringList conAggiunte = righe;
  conAggiunte.insert(45, "riga nuova");
  // Row 2 now starts at 63 + 1. Seven lines further is past its five values and still before its
  // marker, so the reader has to look for the marker and not count 16 lines.
  conAggiunte.insert(63 + 1 + 7, "altra riga");
  RecFasiDocXml letto;
  LeggiRigheFasiDocXml(conAggiunte, -1, letto);
  EXPECT_EQ(letto.canale, 1);
  // The two stored rows are followed by eight blank ones, 2 + 8 = 10.
  ASSERT_EQ(letto.notifiche.size(), 10u);
  EXPECT_EQ(letto.notifiche[1].file, "X_RC_001.xml");
  EXPECT_EQ(letto.notifiche[1].numero, "");  // as stored
  EXPECT_EQ(letto.notifiche[2].numero, "3");
}

// A count above what the rows can hold is not an error: reading stops at row 998 and the last two
// notices are left out.
TEST(RecordFasiFE, MilleNotificheStannoIn998Righe) {
  QStringList righe;
  // The first line, 14 + 30 empty ones, the marker and the count make the 47 lines of the head.
  righe << "$cFe#1" << Vuote(14) << Vuote(30) << "ScNfilVx9Ukj" << "1000";
  for (int i = 1; i <= 1000; ++i)
    righe << QString::number(i) << "01/01/2024" << "3" << QString("f%1_RC_.xml").arg(i) << ""
          << Vuote(10) << "ScNfilVx9Ukj";
  RecFasiDocXml letto;
  const EsitoLetturaFasi esito = LeggiRigheFasiDocXml(righe, -1, letto);
  EXPECT_FALSE(esito.numeroErrato);
  ASSERT_EQ(letto.notifiche.size(), 998u);
  EXPECT_EQ(letto.notifiche[997].file, "f998_RC_.xml");
}

// An unknown version and a count that is not a number are reported in the result, but the reading
// goes on: phase 1 and the number are still taken, and the notices fall back to eight blank rows.
TEST(RecordFasiFE, VersioneEConteggioErrati) {
  QStringList righe;
  righe << "$cFe#9" << "1" << "7" << Vuote(12) << Vuote(30) << "ScNfilVx9Ukj" << "due";
  RecFasiDocXml letto;
  const EsitoLetturaFasi esito = LeggiRigheFasiDocXml(righe, -1, letto);
  EXPECT_TRUE(esito.versioneErrata);
  EXPECT_TRUE(esito.numeroErrato);
  EXPECT_TRUE(letto.fase1);
  EXPECT_EQ(letto.numero, "7");
  EXPECT_EQ(letto.notifiche.size(), 8u);
}

// A hyphen separates the parts of the record's name, so one inside a part becomes a space: " - "
// turns into three spaces. "&", "." and accented letters are dropped, the underscore stays, the
// outer blanks are trimmed, and a hyphen closes the part even when it is empty.
TEST(NomeFasiFE, PartiNormalizzate) {
  EXPECT_EQ(NormalizzaParteNomeFasi("Rossi - Bianchi & C."), "Rossi   Bianchi  C-");
  EXPECT_EQ(NormalizzaParteNomeFasi(""), "-");
  EXPECT_EQ(NormalizzaParteNomeFasi(" Caffè_Bar "), "Caff_Bar-");
}

// The name is built from the document alone, so the record can be found again without an index. A
// change to one of these fields, such as the customer's name, gives another path.
TEST(NomeFasiFE, NomeDelRecordDiUnaFattura) {
  Documento d;
  d.Tipo = TipoDocFattura;
  d.Anno = 2024;
  d.Bollettario = 0;
  Rec_TestFatt2v& t = d.Testata.REC;
  t.NumDoc = 12;
  t.NUM_FATT = 12;
  t.ALFN_FATT2 = "12";
  t.DGG = 5;
  t.DMM = 3;
  t.DAA = 2024;
  t.DestFattNom1 = "ROSSI SRL";
  t.PartitaIva = "01234567890";
  t.CodiceFisc = "RSSMRA80A01H501U";
  EXPECT_EQ(NomeFileFasiDoc(d, "/c"),
            "/c/FT-2024-A-12-ROSSI SRL-05032024-01234567890-RSSMRA80A01H501U-.cdx");
}

TEST(NotificheFE, TipoDalNome) {
  EXPECT_EQ(TipoNotificaDaNome("IT01_1WSPA_RC_001.xml"), 3);
  EXPECT_EQ(DescrizioneNotificaDaNome("it01_1wspa_rc_001.xml"), "RC - Ricevuta di consegna");
  // Both codes are in the name: NS gives 1 and wins over RC, although RC comes first.
  EXPECT_EQ(TipoNotificaDaNome("X_RC_NS_.xml"), 1);
  EXPECT_EQ(TipoNotificaDaNome("X.xml"), 0);
  EXPECT_EQ(FoglioStileNotifica(6), "SE_v1.0.xsl");
}

// Points the folder globals at the test's own folders and prepares invoice 12 of 05/03/2024. The
// functions under test read those globals, so they must be set before the first call.
class FasiDocumentoFE : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The framework calls just the most derived SetUp, so the base one has to be called here.
    AmbienteTest::SetUp();
    DirFattureElettroniche = Percorso("FE");
    DirScambio = Percorso("Scambio");
    DirPdf = Percorso("Pdf");
    for (const QString& c : {DirFattureElettroniche, DirScambio, DirPdf})
      ASSERT_TRUE(QDir().mkpath(c));
    Documento& d = doc_;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NumDoc = 12;
    t.NUM_FATT = 12;
    t.ALFN_FATT2 = "12";
    t.DGG = 5;
    t.DMM = 3;
    t.DAA = 2024;
    t.DestFattNom1 = "ROSSI SRL";
    t.FatturaPaOk = true;
    // Held without extension; the code under test adds ".xml". The VAT number and tax code stay
    // empty, which is why the record's name ends in three hyphens.
    t.nf_Xml = "IT01234567890_1WSPA";
  }
  // A path in the 2024 year folder; an empty name gives the folder itself, with a slash at its
  // end.
  QString Anno(const QString& nome) { return DirFattureElettroniche + "/Anno_2024/" + nome; }
  // A failed ASSERT here leaves this helper but not the calling test, which goes on to its own
  // checks.
  void Scrivi(const QString& percorso) {
    ASSERT_TRUE(platform::SalvaFileIntero(percorso, "<x/>"));
  }
  Documento doc_;  // the invoice whose phases are recorded
};

TEST_F(FasiDocumentoFE, Fase1CopiaLXmlEScriveIlRecord) {
  FeFirmaDigitaleOk = false;
  Scrivi(Percorso("IT01234567890_1WSPA.xml"));
  EXPECT_TRUE(RegistraFase1Xml(doc_, Percorso("IT01234567890_1WSPA.xml"), "Fat__2024", false));
  EXPECT_TRUE(QFile::exists(Anno("IT01234567890_1WSPA.xml")));
  const QString record = NomeFileFasiDoc(doc_);
  EXPECT_TRUE(record.endsWith("/Anno_2024/FT-2024-A-12-ROSSI SRL-05032024---.cdx")) << record.toStdString();
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(record, righe));
  EXPECT_EQ(righe.mid(0, 8), (QStringList{"$cFe#1", "1", "12", "05/03/2024",
                                          "IT01234567890_1WSPA.xml", "1",
                                          "IT01234567890_1WSPA.xml", "05/03/2024"}));
  EXPECT_EQ(TestoFasiDoc(doc_), "1-2|IT01234567890_1WSPA.xml|IT01234567890_1WSPA.xml|");

  // The notice is found by its name, which starts with that of the invoice. The first search files
  // it and returns true; the second finds nothing new and returns false.
  Scrivi(Anno("IT01234567890_1WSPA_RC_001.xml"));
  EXPECT_TRUE(CercaNotificheDoc(doc_));
  EXPECT_FALSE(CercaNotificheDoc(doc_));
  EXPECT_EQ(FasiDocCorrente.notifiche[0].esito, "3");
  EXPECT_EQ(FasiDocCorrente.notifiche[0].annotazioni, "RC - Ricevuta di consegna");
  EXPECT_TRUE(FasiDocCorrente.fase4);
}

// A new year folder gets the style sheets that the Help folder holds (found under another
// letter case too, as folders come from Windows); a year folder that holds "AT_v1.1.xsl" is
// left as it is; without a Help folder the year folder is made bare.
TEST_F(FasiDocumentoFE, LaCartellaDiUnNuovoAnnoRiceveIFogliDiStileDellHelp) {
  VersioneFatturaPa = 2;
  for (const char* help : {"Help", "HELP", ""}) {
    SCOPED_TRACE(help);
    // Both folders are removed at the start of a pass, since sheets left by the pass before would
    // make the year folder look prepared.
    for (const QString& c : {Percorso("Altri"), DirFattureElettroniche + "/Anno_2024"})
      QDir(c).removeRecursively();
    DirAltri = Percorso("Altri");
    ASSERT_TRUE(QDir().mkpath(DirAltri));
    const bool conHelp = *help != '\0';
    if (conHelp) {
      ASSERT_TRUE(QDir().mkpath(DirAltri + u'/' + help));
      // The content ends with the sheet's own name, so the check below can tell which file was
      // copied.
      for (const char* f : {"fatturapa_v1.2.xsl", "AT_v1.1.xsl", "RC_v1.1.xsl"})
        ASSERT_TRUE(platform::SalvaFileIntero(
            DirAltri + u'/' + help + u'/' + QString::fromLatin1(f), QByteArray("<xsl/>") + f));
    }
    ASSERT_TRUE(PreparaCartellaAnnoXml(2024));
    EXPECT_TRUE(QFileInfo(Anno("")).isDir());
    for (const char* f : {"fatturapa_v1.2.xsl", "AT_v1.1.xsl", "RC_v1.1.xsl"})
      EXPECT_EQ(QFile::exists(Anno(QString::fromLatin1(f))), conHelp) << f;
    if (!conHelp) continue;
    // Already prepared: a changed sheet in Help is not copied again.
    ASSERT_TRUE(platform::SalvaFileIntero(DirAltri + u'/' + help + "/RC_v1.1.xsl", "nuovo"));
    // "AT_v1.1.xsl" is already there, so this call succeeds without copying, and the sheet keeps
    // its first content.
    ASSERT_TRUE(PreparaCartellaAnnoXml(2024));
    QFile copia(Anno("RC_v1.1.xsl"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("<xsl/>RC_v1.1.xsl"));
  }
}

// A copy into the year folder that cannot be written (a folder stands under its name) is
// reported, and no record is written that would name the missing copy.
TEST_F(FasiDocumentoFE, Fase1ConLaCopiaFallitaNonScriveIlRecord) {
  FeFirmaDigitaleOk = false;
  Scrivi(Percorso("IT01234567890_1WSPA.xml"));
  // A folder under the name of the copy makes the write fail on any platform, without changing
  // permissions.
  ASSERT_TRUE(QDir().mkpath(Anno("IT01234567890_1WSPA.xml")));
  EXPECT_FALSE(RegistraFase1Xml(doc_, Percorso("IT01234567890_1WSPA.xml"), "", false));
  EXPECT_FALSE(QFile::exists(NomeFileFasiDoc(doc_)));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("Nella copia del file IT01234567890_1WSPA.xml"))
      << porta().messaggi[0].testo.toStdString();
}

TEST_F(FasiDocumentoFE, SenzaNomeFileNonSiCancellaNulla) {
  PreparaCartellaAnnoXml(doc_.Anno);
  // This is the name that an empty file name plus the extension would give, so a cancellation
  // without a check on blanks would delete it.
  Scrivi(Anno(".xml"));
  doc_.Testata.REC.nf_Xml = "  ";
  CancellaFileFattElettronica(doc_);
  EXPECT_TRUE(QFile::exists(Anno(".xml")));
}

TEST_F(FasiDocumentoFE, PrimaDellInvioIFileSiCancellano) {
  PreparaCartellaAnnoXml(doc_.Anno);
  Scrivi(Anno("IT01234567890_1WSPA.xml"));
  // The signed file lies in the main folder and not in the year folder: the cancellation has to
  // look in both.
  Scrivi(DirFattureElettroniche + "/IT01234567890_1WSPA.xml.p7m");
  RegistraFase1Xml(doc_, Anno("IT01234567890_1WSPA.xml"), "", false);
  // Taken before the cancellation, to have the path at hand when the record is gone.
  const QString record = NomeFileFasiDoc(doc_);
  ASSERT_TRUE(QFile::exists(record));
  CancellaFileFattElettronica(doc_);
  EXPECT_FALSE(QFile::exists(Anno("IT01234567890_1WSPA.xml")));
  EXPECT_FALSE(QFile::exists(DirFattureElettroniche + "/IT01234567890_1WSPA.xml.p7m"));
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FasiDocumentoFE, DopoLInvioSiChiedeESiSpostaNegliAnnullati) {
  PreparaCartellaAnnoXml(doc_.Anno);
  Scrivi(Anno("IT01234567890_1WSPA.xml"));
  RegistraFase1Xml(doc_, Anno("IT01234567890_1WSPA.xml"), "", false);
  // Phase 3 marks the invoice as sent, and from here the cancellation asks first and moves the
  // files instead of deleting them.
  RegistraFase3Xml(doc_);
  const QString record = NomeFileFasiDoc(doc_);

  // The answer is queued before the call, because the question is put while the call runs. With 2
  // the XML and its record stay where they are.
  porta().Rispondi(2);
  CancellaFileFattElettronica(doc_);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("risulta già trasmessa"));
  EXPECT_TRUE(QFile::exists(Anno("IT01234567890_1WSPA.xml")));
  EXPECT_TRUE(QFile::exists(record));

  // With 1 the XML and its record go together into "Annullate" under the year folder, both with
  // their names unchanged.
  porta().Rispondi(1);
  CancellaFileFattElettronica(doc_);
  EXPECT_FALSE(QFile::exists(Anno("IT01234567890_1WSPA.xml")));
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_TRUE(QFile::exists(Anno("Annullate/IT01234567890_1WSPA.xml")));
  EXPECT_TRUE(QFile::exists(Anno("Annullate/") + QFileInfo(record).fileName()));
}

TEST_F(FasiDocumentoFE, LaFirmaCopiaIlFileFirmatoNellaCartellaDellAnno) {
  FeFirmaDigitaleOk = true;
  // Loading fills FasiDocCorrente, which phase 2 then completes, and returns the path where the
  // record will be written.
  const QString record = CaricaFasiDoc(doc_);
  porta().fileScelti.push_back(QString());  // cancelled: nothing written
  EXPECT_FALSE(RegistraFase2Xml(doc_.Testata.REC.FatturaPaOk, record));
  EXPECT_FALSE(QFile::exists(record));

  Scrivi(Percorso("firmato.xml.p7m"));
  porta().fileScelti.push_back(Percorso("firmato.xml.p7m"));
  EXPECT_TRUE(RegistraFase2Xml(doc_.Testata.REC.FatturaPaOk, record));
  EXPECT_TRUE(QFile::exists(Anno("firmato.xml.p7m")));
  // The name is kept without its folder, since the signed file has been copied beside the record.
  EXPECT_EQ(FasiDocCorrente.fileFirmato, "firmato.xml.p7m");
  EXPECT_TRUE(FasiDocCorrente.fase2);
  ASSERT_TRUE(QFile::exists(record));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FasiDocumentoFE, SenzaFirmaLaFase2PrendeLXml) {
  FeFirmaDigitaleOk = false;
  PreparaCartellaAnnoXml(doc_.Anno);
  RecFasiDocXml r;
  r.fase1 = true;
  r.fileXml = "A.xml";
  r.data = "05/03/2024";
  // Leaves another record in the shared variable: loading must replace it, so "A.xml" may not show
  // up as the phase 2 file.
  FasiDocCorrente = r;
  CaricaFasiDoc(doc_);  // no record yet: phase 1 from the document
  EXPECT_TRUE(FasiDocCorrente.fase2);
  EXPECT_EQ(FasiDocCorrente.fileFirmato, "IT01234567890_1WSPA.xml");
  EXPECT_FALSE(QFile::exists(NomeFileFasiDoc(doc_)));  // loading never writes
}

}  // namespace
}  // namespace qo
