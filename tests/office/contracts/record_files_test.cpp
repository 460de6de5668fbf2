// The contract file as its layout describes it: a file written here by hand, line by line,
// reads into the record and is written back byte for byte; the file names, the yearly
// counter, short and newer files, the packed payment rows, dates written under any thousands
// separator, and a file that cannot be written.

#include "office/contracts/contract_record.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_options.h"
#include "support/test_environment.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace qo {
namespace {

// Checks the contract file layout from both sides: FileAMano lays out the sample of Campione line
// by line, Scrivi puts it on disk, and the tests read it into a DatiContratto and write it back.
// Expected values so come from bytes made here and not from the writer under test.
// SeparatoreMigliaia and the platform write hooks are shared globals, so SetUp and TearDown put
// them back around each test.
class FileContrattoTest : public test::AmbienteTest {
 protected:
  // The base set-up goes first, since the archive path is built on DirDati. Separator setting 0
  // writes day numbers with a dot, as 45.292, the form the sample uses and the byte comparison
  // needs.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    SeparatoreMigliaia = 0;
  }
  // The hooks are cleared here as well as in the tests, because a failed ASSERT leaves a test
  // before its own clearing line and later writes would then be refused.
  void TearDown() override {
    platform::ImpostaCartelleNonScrivibili({});
    platform::ImpostaPuntoDiScrittura({});
    AmbienteTest::TearDown();
  }

  // A whole file of 424 lines in the stored code page with CR LF: the given lines, the
  // block ends "#Fine#" where the layout puts them, every other line empty.
  static QByteArray FileAMano(const std::map<int, QByteArray>& righe) {
    std::map<int, QByteArray> tutte = righe;
    const auto fine = [&tutte](int n) { tutte[n] = "#Fine#"; };
    // Single ends first, then the repeated rows: amounts rows end every 10 lines from 188 to 268,
    // payment rows every 11 lines from 314 to 358.
    for (int n : {30, 59, 88, 117, 146, 178, 279, 303, 370, 424}) fine(n);
    for (int k = 0; k < 9; ++k) fine(188 + 10 * k);
    for (int k = 0; k < 5; ++k) fine(314 + 11 * k);
    QByteArray dati;
    // Each line gets its CR LF, the last included, so splitting the result on CR LF gives 425
    // pieces, the last one empty.
    for (int n = 1; n <= 424; ++n) {
      const auto it = tutte.find(n);
      if (it != tutte.end()) dati += it->second;
      dati += "\r\n";
    }
    return dati;
  }

  static std::map<int, QByteArray> Campione() {
    std::map<int, QByteArray> r = {
        {1, "15"},
        {2, "45.292"},  // 01/01/2024
        {3, "Giulia"},
        {4, "Viaggi del Sole"},
        {5, "Sig. Neri"},
        {6, "011 123456"},
        {7, "333 1234567"},
        {8, "P-77"},
        {9, "45.300,5"},  // 09/01/2024 at noon
        {31, "Rossi Mario"},
        {32, "Via Po 2"},
        {33, "10100 Torino TO"},
        {34, "011 555 / rossi@example.it"},
        {35, "01/02/1970"},
        {36, "Torino"},
        {37, "C.I. AB123 01/01/2020-01/01/2030"},
        {38, "RSSMRA70B01L219X - P.IVA 01234567890"},
        {60, "Rossi Anna"},
        {89, "Rossi Luca"},
        {147, "Agenzia Centro"},
        {148, "Crociera \x80 caff\xe8"},  // the euro sign and an accent in the code page
        {149, "Estate"},
        {150, "12"},
        {151, "Genova - Barcellona"},
        {152, "Marsiglia - Genova"},
        {153, "8"},
        {154, "7"},
        {155, "Cabina esterna"},
        {156, "45.474"},
        {157, "45.481"},
        {179, "Servizi Richiesti"},
        {180, "Prezzo a Persona"},
        {181, "NR"},
        {182, "Totale"},
        {189, "Quota crociera"},
        {190, "1.000,00"},
        {191, "2"},
        {192, "2.000,00"},
        {280, "2.000,00"},
        {281, "500,00"},
        {282, "1.500,00"},
        {304, "Descrizione"},
        {305, "Info"},
        {306, "Pagamento"},
        {307, "DATA"},
        {308, "IMPORTO"},
        {315, "ACCONTO 1"},
        {316, "Ric. N. 4"},
        {317, "Bonifico | banca"},
        {318, "10/01/2024"},
        {319, "300,00"},
        {359, "ACCONTO 5|Mer|Contanti|01/03/2024|100,00|SALDO|Ven|Bonifico|05/04/2024|1.100,00|"},
        {371, "1.500,00"},
        {372, "Febbre gialla"},
        {373, "0,00"},
        {374, "1"},
        {375, "0"},
        {376, "1"},
        {377, "1"},
        {378, "rossi@example.it"},
        {379, "1"},
    };
    for (int i = 0; i < 24; ++i) r[380 + i] = "Etichetta " + QByteArray::number(i + 1);
    r[380 + 14] = "[...]";
    return r;
  }

  QString Scrivi(const QString& nome, const QByteArray& dati) {
    const QString p = DirDati + u'/' + nome;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }
  static QByteArray Leggi(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static int Contatore(int anno) {
    std::int32_t n = 0;
    LoadNumProgMulti(n, NomeContatoreContratti(anno), false);
    return n;
  }
};

TEST_F(FileContrattoTest, AHandWrittenFileReadsIntoTheRecordAndIsWrittenBackByteForByte) {
  const QByteArray originale = FileAMano(Campione());
  const QString p = Scrivi(QStringLiteral("a_mano.24"), originale);
  DatiContratto d;
  bool errore = false;
  ASSERT_EQ(LeggiFileContratto(p, d, false, errore), EsitoLetturaContratto::Letto);
  EXPECT_FALSE(errore);
  EXPECT_EQ(d.NumProtocollo, 15);
  EXPECT_EQ(DateTimeInQDate(d.DataRif), QDate(2024, 1, 1));
  EXPECT_DOUBLE_EQ(d.DataConferma, 45300.5);
  EXPECT_EQ(d.PraticaN, QStringLiteral("P-77"));
  EXPECT_EQ(d.Clienti[0].CodFiscale, QStringLiteral("RSSMRA70B01L219X - P.IVA 01234567890"));
  EXPECT_EQ(d.Clienti[1].Nome, QStringLiteral("Rossi Anna"));
  EXPECT_EQ(d.Clienti[2].Nome, QStringLiteral("Rossi Luca"));
  EXPECT_TRUE(d.Clienti[3].Nome.isEmpty());
  // Byte 0x80 is the euro sign and 0xE8 the accented e in the stored code page, so this fails if
  // the file is read as Latin-1 or UTF-8.
  EXPECT_EQ(d.Denominazione, QStringLiteral("Crociera € caffè"));
  EXPECT_EQ(d.RichiesteParticolari, QStringLiteral("Cabina esterna"));
  EXPECT_DOUBLE_EQ(d.DataAl, 45481.0);
  EXPECT_EQ(d.Importi[0][1], QStringLiteral("Prezzo a Persona"));
  EXPECT_EQ(d.Importi[1][3], QStringLiteral("2.000,00"));
  EXPECT_EQ(d.TotaleDaPagare, QStringLiteral("1.500,00"));
  EXPECT_EQ(d.Pagamenti[1][2], QStringLiteral("Bonifico | banca"));
  EXPECT_EQ(d.Pagamenti[5][0], QStringLiteral("ACCONTO 5"));
  EXPECT_EQ(d.Pagamenti[6][4], QStringLiteral("1.100,00"));
  EXPECT_EQ(d.DescrVaccinazione, QStringLiteral("Febbre gialla"));
  EXPECT_EQ(d.Restano, QStringLiteral("0,00"));
  EXPECT_TRUE(d.DocPassaporto);
  EXPECT_FALSE(d.DocCartaIdentita);
  EXPECT_TRUE(d.DocVisto);
  EXPECT_TRUE(d.DocVaccinazione);
  EXPECT_EQ(d.CodCliente, QStringLiteral("1"));
  EXPECT_EQ(d.Etichette[14], QStringLiteral("[...]"));
  EXPECT_EQ(d.Etichette[23], QStringLiteral("Etichetta 24"));

  const QString copia = DirDati + QStringLiteral("/scritto.24");
  ASSERT_TRUE(SalvaContratto(copia, d));
  // Comparing bytes covers what the field checks miss: the empty lines, the end marks, the CR LF
  // after the last line and the code page.
  EXPECT_EQ(Leggi(copia), originale);
}

TEST_F(FileContrattoTest, PathsFollowTheNumbersLastDigitAndTheYearsLastTwo) {
  struct Caso {
    int numero, anno;
    const char* relativo;
  };
  // The folder takes the last digit, and the name pads the number to seven digits, so 15 becomes
  // 0000015 while 1234567 stays as it is. The extension is the year mod 100 in two digits: 2100
  // gives .00, so years a century apart share a path.
  for (const Caso& c :
       {Caso{15, 2024, "Dati/d5/R0000015.24"}, Caso{7, 2030, "Dati/d7/R0000007.30"},
        Caso{1234567, 2024, "Dati/d7/R1234567.24"}, Caso{40, 2100, "Dati/d0/R0000040.00"}}) {
    SCOPED_TRACE(c.relativo);
    EXPECT_EQ(PercorsoContratto(c.numero, c.anno),
              QDir(CartellaArchivi()).filePath(QString::fromLatin1(c.relativo)));
  }
  EXPECT_EQ(NomeContatoreContratti(2024), QStringLiteral("NP_Pcv24"));
  EXPECT_EQ(NomeContatoreContratti(2005), QStringLiteral("NP_Pcv05"));
  EXPECT_TRUE(PercorsoCopiaContratto().endsWith(QStringLiteral("/ContrattoMem.tmp")));
}

TEST_F(FileContrattoTest, AShortFileReadsEmptyAndANewerFileSkipsItsExtraLines) {
  // An older file that stops after the supplier.
  DatiContratto corto;
  // Both are set beforehand so that the read has something to change: the tick must fall back to
  // false, the caption must stay.
  corto.DocPassaporto = true;
  corto.Etichette[3] = QStringLiteral("da prima");
  bool errore = false;
  LeggiRigheContratto({QStringLiteral("9"), QStringLiteral("45.292"), QStringLiteral("Ugo"),
                       QStringLiteral("Fornitore")},
                      corto, false, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(corto.NumProtocollo, 9);
  EXPECT_EQ(corto.Fornitori, QStringLiteral("Fornitore"));
  EXPECT_DOUBLE_EQ(corto.DataConferma, 0.0);
  EXPECT_FALSE(corto.DocPassaporto);
  EXPECT_TRUE(corto.Clienti[0].Nome.isEmpty());
  // A caption the file does not hold keeps the one in force.
  EXPECT_EQ(corto.Etichette[3], QStringLiteral("da prima"));

  // A newer file: a line more in the reference block and in the first amounts row.
  QStringList righe = QString::fromLatin1(FileAMano(Campione())).split(QStringLiteral("\r\n"));
  // Each insert shifts what follows by one, so a reader that counted fixed lines would take the
  // later blocks wrong. The checks below hold only if it goes on to the next #Fine# before
  // starting a block. Latin-1 turns the euro byte into another character here, but that field is
  // not compared.
  righe.insert(9, QStringLiteral("campo nuovo"));           // after line 9
  righe.insert(183 + 1, QStringLiteral("quinta colonna"));  // after line 183 (shifted by one)
  DatiContratto d;
  LeggiRigheContratto(righe, d, false, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(d.Clienti[0].Nome, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(d.Importi[1][0], QStringLiteral("Quota crociera"));
  EXPECT_EQ(d.Totale, QStringLiteral("2.000,00"));
  EXPECT_EQ(d.Etichette[23], QStringLiteral("Etichetta 24"));
}

TEST_F(FileContrattoTest, PasteKeepsNumberAndDateAndPackedRowsLoseTheirBars) {
  bool errore = false;
  DatiContratto d;
  d.NumProtocollo = 22;
  d.DataRif = 46000;
  // With true the first two lines do not reach the record, as pasting needs: the contract keeps
  // its own number and date, here 22 and 46000, and takes the rest.
  LeggiRigheContratto(QString::fromLatin1(FileAMano(Campione())).split(QStringLiteral("\r\n")), d,
                      true, errore);
  EXPECT_EQ(d.NumProtocollo, 22);
  EXPECT_DOUBLE_EQ(d.DataRif, 46000.0);
  EXPECT_EQ(d.Operatore, QStringLiteral("Giulia"));

  // A "|" in rows 5 and 6 becomes a blank; in rows 1 to 4 it stays.
  DatiContratto p;
  p.Pagamenti[2][2] = QStringLiteral("a|b");
  p.Pagamenti[5][2] = QStringLiteral("c|d");
  p.Pagamenti[6][1] = QStringLiteral("e\tf");
  const QStringList righe = RigheFileContratto(p);
  ASSERT_EQ(righe.size(), 424);
  EXPECT_EQ(righe[358], QStringLiteral("||c d||||ef||||"));
  DatiContratto letto;
  LeggiRigheContratto(righe, letto, false, errore);
  EXPECT_EQ(letto.Pagamenti[2][2], QStringLiteral("a|b"));
  EXPECT_EQ(letto.Pagamenti[5][2], QStringLiteral("c d"));
}

TEST_F(FileContrattoTest, DateLinesReadWhateverTheThousandsSeparator) {
  struct Caso {
    const char* testo;
    double atteso;
  };
  // Dots, blanks and apostrophes are dropped as separators, and the comma starts the fraction.
  // Empty text is a valid 0, without an error.
  for (const Caso& c :
       {Caso{"45.292", 45292}, Caso{"45 292", 45292}, Caso{"45292", 45292}, Caso{"45'292", 45292},
        Caso{"45.292,5", 45292.5}, Caso{"45292,25", 45292.25}, Caso{"", 0}}) {
    SCOPED_TRACE(c.testo);
    bool errore = false;
    EXPECT_DOUBLE_EQ(LeggiDataContratto(QString::fromLatin1(c.testo), errore), c.atteso);
    EXPECT_FALSE(errore);
  }
  // Under any separator setting a date written is read back as the same day.
  for (int separatore : {0, 1, 2}) {
    SCOPED_TRACE(separatore);
    SeparatoreMigliaia = separatore;
    bool errore = false;
    EXPECT_DOUBLE_EQ(LeggiDataContratto(ScriviDataContratto(45292.5), errore), 45292.5);
    EXPECT_FALSE(errore);
  }
  SeparatoreMigliaia = 0;
  EXPECT_EQ(ScriviDataContratto(45292), QStringLiteral("45.292"));
  bool errore = false;
  // Text that is no number gives 0 like empty text; only the flag tells the two apart.
  EXPECT_DOUBLE_EQ(LeggiDataContratto(QStringLiteral("ieri"), errore), 0.0);
  EXPECT_TRUE(errore);
}

TEST_F(FileContrattoTest, TheCounterOnlyRisesAndANumberOneLeavesNoFile) {
  const QString file = PercorsoArchivi(QStringLiteral("NP_Pcv24.dat"));
  AggiornaContatoreContratti(1, 2024);
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_TRUE(ImpostaContatoreContratti(12, 2024));
  AggiornaContatoreContratti(40, 2024);
  EXPECT_EQ(Contatore(2024), 41);
  // The update stores the number used plus one: 40 gave 41, while 5 would give 6. Saving an old
  // contract again must not bring back numbers already used.
  AggiornaContatoreContratti(5, 2024);
  EXPECT_EQ(Contatore(2024), 41);
  // Another year has a counter of its own.
  AggiornaContatoreContratti(3, 2025);
  EXPECT_EQ(Contatore(2025), 4);
  EXPECT_EQ(Leggi(file), QByteArray("41\r\n"));
}

TEST_F(FileContrattoTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  DatiContratto d;
  d.NumProtocollo = 3;
  const QString percorso = PercorsoContratto(3, 2024);
  // The folder of the file is made when missing.
  ASSERT_TRUE(SalvaContratto(percorso, d));
  EXPECT_TRUE(QFile::exists(percorso));

  // Contract 4 belongs in d4, which does not exist yet and would have to be made under the locked
  // Dati folder. The path alone decides where the record goes; its own number is still 3.
  platform::ImpostaCartelleNonScrivibili({DirArchivi + QStringLiteral("/Dati")});
  QString motivo;
  EXPECT_FALSE(SalvaContratto(PercorsoContratto(4, 2024), d, &motivo));
  EXPECT_FALSE(motivo.isEmpty());
  EXPECT_FALSE(QFile::exists(PercorsoContratto(4, 2024)));
  platform::ImpostaCartelleNonScrivibili({});

  // A full disk: the file that was there stays as it was.
  platform::ImpostaPuntoDiScrittura([](const QString&, qint64) { return false; });
  d.Operatore = QStringLiteral("cambiato");
  EXPECT_FALSE(SalvaContratto(percorso, d, &motivo));
  platform::ImpostaPuntoDiScrittura({});
  DatiContratto letto;
  bool errore = false;
  ASSERT_EQ(LeggiFileContratto(percorso, letto, false, errore), EsitoLetturaContratto::Letto);
  EXPECT_TRUE(letto.Operatore.isEmpty());
}

TEST_F(FileContrattoTest, AMissingOrUnreadableFileIsToldApart) {
  DatiContratto d;
  bool errore = false;
  EXPECT_EQ(LeggiFileContratto(PercorsoContratto(8, 2024), d, false, errore),
            EsitoLetturaContratto::Mancante);
  // The path exists but cannot be opened as a file. This must not pass for a missing contract: a
  // missing one may be started anew, an unreadable one must not be written over.
  ASSERT_TRUE(QDir().mkpath(PercorsoContratto(9, 2024)));  // a folder where the file should be
  EXPECT_EQ(LeggiFileContratto(PercorsoContratto(9, 2024), d, false, errore),
            EsitoLetturaContratto::Illeggibile);
}

TEST_F(FileContrattoTest, WindowParametersAndLabelListsRoundTrip) {
  ParametriFinestraContratto p = LeggiParametriContratto(QString());
  EXPECT_EQ(p.moduloUnico, QStringLiteral("ContrattoPgUnica"));
  EXPECT_EQ(p.moduloPg1, QStringLiteral("ContrattoPg1"));
  EXPECT_EQ(p.moduloPg2, QStringLiteral("ContrattoPg2"));
  EXPECT_FALSE(p.duePagine || p.prefisso || p.unicoCliente);
  // A blank name falls back to its default and the lower-case s counts as yes, so writing the
  // parameters again gives a regular text: the default name in second place and S for s.
  const QString testo = QStringLiteral("Mio|  |P2|s|N|S|");
  p = LeggiParametriContratto(testo);
  EXPECT_EQ(p.moduloUnico, QStringLiteral("Mio"));
  EXPECT_EQ(p.moduloPg1, QStringLiteral("ContrattoPg1"));
  EXPECT_TRUE(p.duePagine);
  EXPECT_FALSE(p.prefisso);
  EXPECT_TRUE(p.unicoCliente);
  EXPECT_EQ(ScriviParametriContratto(p), QStringLiteral("Mio|ContrattoPg1|P2|S|N|S|"));

  std::array<QString, NumEtichetteContratto> e = EtichetteDaLista(QString(), false);
  EXPECT_EQ(e[0], QStringLiteral("Contratto di Vendita Beni / Servizi"));
  EXPECT_EQ(e[14], QStringLiteral("[...]"));
  EXPECT_EQ(EtichetteDaLista(QString(), true)[18], QStringLiteral("Carta d'identità"));
  e[2] = QStringLiteral("Fornitore a|b");
  // Bars separate the captions and tildes close the entries of the two lists after them, so either
  // sign inside a text becomes a blank: Descr~ is written as Descr, a blank and the closing tilde.
  const QString lista = ScriviEtichetteContratto(
      e, {QStringLiteral("Descr~"), QStringLiteral("Prezzo")}, {QStringLiteral("X")});
  EXPECT_TRUE(lista.endsWith(QStringLiteral("|Descr ~Prezzo~|X~|"))) << lista.toStdString();
  const auto riletta = EtichetteDaLista(lista, true);
  EXPECT_EQ(riletta[2], QStringLiteral("Fornitore a b"));
  // Caption 21 in its place shows that the bar in caption 2 did not split it in two and shift the
  // rest.
  EXPECT_EQ(riletta[21], QStringLiteral("Consegna prevista"));
}

}  // namespace
}  // namespace qo
