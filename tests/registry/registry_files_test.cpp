/*
 * Exercises the file side of a registry: names of photos, element files and lookup tables, the
 * choice of a free archive number, the refusal of main registries, and the checks for duplicate
 * codes and values. Anagrafe builds a small registry in memory, with fields laid end to end and
 * elements linked by hand, and the functions under test receive its RecArchivio. Results are read
 * back from return values, from files under DirArchivi, from the error log and from the messages
 * gathered by porta(). The fixture points the archives folder at the test's data folder, so both
 * name the same place.
 */
#include "registry/archive/registry_files.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_record_file.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <deque>

#include <gtest/gtest.h>

namespace qo {
namespace {

// A registry with the given fields laid out one after the other, elements added by hand.
class Anagrafe {
 public:
  // Start positions count from 1 and grow by the widths: fields of 10 and 11 characters start at 1
  // and 11, and a third would start at 22. Arita ends as the number of fields, because it is
  // raised before it is used as the position.
  Anagrafe(Tarchivio tipo, std::initializer_list<std::pair<const char*, int>> campi) {
    a.TipoArc7 = tipo;
    a.TP_ARC = 101;
    a.NOME_ARCH7 = QStringLiteral("PROVA");
    int inizio = 1;
    for (auto [nome, lunghezza] : campi) {
      const int pos = ++a.Arita;
      a.DatiCampi[pos].NomeCampo = QString::fromUtf8(nome);
      a.DatiCampi[pos].InizioCampo = inizio;
      a.DatiCampi[pos].LunghCampo = lunghezza;
      a.DAT.CorrCampiDef3[pos] = pos;  // field number n at position n
      inizio += lunghezza;
    }
  }
  // Values go in field order, and giving more of them than there are fields would run past the
  // layout. Each is padded with blanks or cut to its field's width, so the text matches the
  // InizioCampo positions. The new element is then linked behind the previous one, or becomes the
  // head PE when it is the first.
  ELEM* Aggiungi(int codice, std::initializer_list<const char*> valori) {
    QString testo;
    int pos = 1;
    for (const char* v : valori)
      testo +=
          QString::fromUtf8(v).leftJustified(a.DatiCampi[pos++].LunghCampo, QLatin1Char(' '), true);
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = codice;
    ImpostaTestoElemento(&e, testo);
    if (elementi.size() > 1) {
      ELEM& prima = elementi[elementi.size() - 2];
      prima.Psucc = &e;
      e.Pprec = &prima;
    } else {
      a.PE = &e;
    }
    return &e;
  }
  RecArchivio a;
  // A deque keeps the addresses of its elements when more are added at the end; PE, Psucc and
  // Pprec hold such addresses, which a growing vector would leave dangling.
  std::deque<ELEM> elementi;
};

class FileAnagrafeTest : public test::AmbienteTest {
 protected:
  // ModoRete and DirArchivi are globals, so they are set again for each test, after the base class
  // has prepared DirDati.
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    DirArchivi = DirDati;
  }
  QStringList Log() {
    QStringList righe;
    platform::LeggiRigheTesto(PercorsoErrArch(), righe);
    return righe;
  }
};

// Photo names pad the archive number to three digits and the internal code to nine: archive 3 and
// code 127 give F003_000000127. A null element yields the fixed name Null.jpg. Element file names
// join prefix, registry digit and code without padding, so RecArc, 4 for personnel and 127 give
// RecArc4127.
TEST_F(FileAnagrafeTest, PhotoAndElementFileNames) {
  Anagrafe p(AClienti7, {{"Nome", 10}});
  p.a.NUMARCH = 3;
  ELEM* e = p.Aggiungi(127, {"Rossi"});
  EXPECT_EQ(NomeFileFoto(&p.a, e, true),
            DirArchivi + QStringLiteral("/Dati/d7/F003_000000127_2.jpg"));
  EXPECT_EQ(NomeFileFoto(&p.a, e, false),
            DirArchivi + QStringLiteral("/Dati/d7/F003_000000127.jpg"));
  EXPECT_EQ(NomeFileFoto(&p.a, nullptr, false), DirArchivi + QStringLiteral("/Null.jpg"));
  EXPECT_EQ(NomeFileElemento(QStringLiteral("RecArc"), APersonale78, 127),
            QStringLiteral("RecArc4127"));
  EXPECT_EQ(NomeFileElemento(QStringLiteral("LisPer"), AClienti7, 5), QStringLiteral("LisPer15"));
  EXPECT_EQ(NomeFileElemento(QStringLiteral("DisBas"), AArticoli78, 5), QStringLiteral("DisBas35"));
  EXPECT_EQ(NomeFileElemento(QStringLiteral("RecEsC"), AFornitori7, 5), QStringLiteral("RecEsC25"));
}

// A table name given by the field wins over the built one, as MieZone shows. Otherwise the
// registry's prefix is joined to the field name without its blanks. Sharing moves the suppliers'
// Provincia to the C_ prefix but leaves their Zona under F_.
TEST(TabelleCampo, PrefixesByKindAndSharing) {
  struct Caso {
    Tarchivio tipo;
    const char* campo;
    const char* tabella;
    bool condividi;
    const char* atteso;
  };
  const Caso casi[] = {
      {AFornitori7, "Provincia", "", true, "C_Provincia"},
      {AFornitori7, "Provincia", "", false, "F_Provincia"},
      {AFornitori7, "Zona", "", true, "F_Zona"},
      {AArticoli78, "Codice Articolo", "", false, "As_CodiceArticolo"},
      {APersonale78, "Reparto", "", false, "P_Reparto"},
      {AArtCli7, "Reparto", "", false, "X_Reparto"},
      {AClienti7, "Zona", "MieZone", false, "MieZone"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(PrefissoTabellaCampo(c.tipo, QString::fromUtf8(c.campo), QString::fromUtf8(c.tabella),
                                   c.condividi),
              QString::fromUtf8(c.atteso));
  }
}

// Files A1 to A997 leave 998 free, which is returned without a message. Once 998 is taken too, the
// answer is 999 and one warning gives the count of archives on disk.
TEST_F(FileAnagrafeTest, FreeArchiveNumber) {
  QDir().mkpath(DirArchivi);
  auto scrivi = [](int n) {
    platform::SalvaRigheTesto(DirArchivi + QStringLiteral("/A%1.A1K").arg(n),
                              {QStringLiteral("x"), QStringLiteral("y"), QString::number(n)});
  };
  for (int n = 1; n <= 997; ++n) scrivi(n);
  EXPECT_EQ(NumeroArchivioLibero(), 998);  // the only free number
  EXPECT_TRUE(porta().messaggi.empty());
  scrivi(998);
  EXPECT_EQ(NumeroArchivioLibero(), 999);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("ATTENZIONE 998 archivi su disco")));
}

// The match looks at the file name alone, whatever its case, folder or kind of slash; Clienti2 is
// a different name and passes. The second argument asks for a message, which appears only when the
// archive is refused.
TEST_F(FileAnagrafeTest, MainRegistriesAreRefused) {
  EXPECT_TRUE(ArchivioPrincipale(QStringLiteral("C:\\Dati\\Clienti.A1R"), false));
  EXPECT_TRUE(ArchivioPrincipale(QStringLiteral("/x/FORNITOR.A1K"), false));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(ArchivioPrincipale(QStringLiteral("/x/Clienti2.A1R"), true));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(ArchivioPrincipale(QStringLiteral("articoli.a1r"), true));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Non è possibile selezionare l'archivio Articoli")));
}

// The folders in NFTAB are dropped, so the table lands in DirArchivi as Clienti.tab. The first
// element gives two lines: the first two fields joined, with the signs in Mario-A:B turned into
// blanks, then the fourth field after "<<", its empty third field adding nothing. The second
// element has a blank first field and gives no line. A table name of blanks alone makes the call
// fail.
TEST_F(FileAnagrafeTest, LookupTableFromArchiveStaysInTheArchivesFolder) {
  Anagrafe p(AClienti7, {{"Ragione Sociale", 12}, {"Nome", 10}, {"Via", 5}, {"Città", 8}});
  p.a.DatiCampi[1].NFTAB = QStringLiteral("..\\..\\Clienti");
  p.Aggiungi(1, {"Rossi", "Mario-A:B", "", "Roma"});
  p.Aggiungi(2, {"", "Vuoto", "", ""});
  ASSERT_TRUE(CreaTabellaDaArchivio(&p.a));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(DirArchivi + QStringLiteral("/Clienti.tab"), righe));
  EXPECT_EQ(righe, (QStringList{QStringLiteral("Rossi Mario A B"), QStringLiteral("<<Roma")}));

  p.a.DatiCampi[1].NFTAB = QStringLiteral("  ");
  EXPECT_FALSE(CreaTabellaDaArchivio(&p.a));
}

TEST_F(FileAnagrafeTest, DuplicateInternalCodesGetNewOnes) {
  Anagrafe p(AClienti7, {{"Nome", 10}});
  CREA_ARC_REC2(&p.a, p.a.NOME_ARCH7, p.a.TP_ARC, true);
  for (const char* nome : {"Rossi", "Verdi", "Bianchi"}) {
    // The records are saved on disk while they all carry code 7, and NUM_REC keeps where each one
    // lies, so that the later correction can be looked for in the file as well.
    ELEM* e = p.Aggiungi(7, {nome});
    std::int32_t codice = 7;
    e->NUM_REC = SalvaNuovaAnagrafica(&p.a, TestoElemento(e), codice);
  }
  // Changing the second element to 8 in memory leaves the first and third in conflict on 7. The
  // first keeps its code, and the third must get one that is neither 7 nor 8.
  p.elementi[1].CodiceInt = 8;
  p.a.MAX_NUMCOD_EL = 8;
  ASSERT_TRUE(ControllaCodiciDuplicati(&p.a));
  EXPECT_EQ(p.elementi[0].CodiceInt, 7);
  const int nuovo = p.elementi[2].CodiceInt;
  EXPECT_NE(nuovo, 7);
  EXPECT_NE(nuovo, 8);
  // The archive is opened again to read the record itself: the new code must be on disk, with the
  // text unchanged, and not only in the element.
  ASSERT_TRUE(ApriArchivio(&p.a, false, true));
  std::int32_t codice = 0;
  char stato = 0;
  QString testo;
  ASSERT_TRUE(LeggiRecordArchivio(&p.a, p.elementi[2].NUM_REC, codice, stato, testo));
  ChiudiArchivio(&p.a);
  EXPECT_EQ(codice, nuovo);
  EXPECT_EQ(testo.trimmed(), QStringLiteral("Bianchi"));
  const QString log = Log().join(QLatin1Char('\n'));
  EXPECT_TRUE(log.contains(QStringLiteral("***** Errori su archivio ")));
  EXPECT_TRUE(log.contains(QStringLiteral("Rossi  =  Bianchi (modificato)")));
  // A second pass finds nothing to correct, so the result tells whether duplicates were found.
  EXPECT_FALSE(ControllaCodiciDuplicati(&p.a));
}

// The two control fields are compared with each other as well: the Partita IVA of element 1 equals
// the Codice Fiscale of element 2. Elements 2 and 3 share an empty Partita IVA, yet the log has
// just a heading and one pair, so blanks do not count as duplicates. With CAMPO_EL_CONTR1 at 0 the
// check reports nothing.
TEST_F(FileAnagrafeTest, DuplicateControlValuesAreLogged) {
  Anagrafe p(AClienti7, {{"Nome", 10}, {"Partita IVA", 11}, {"Codice Fiscale", 16}});
  p.a.DAT.CAMPO_EL_CONTR1 = 2;
  p.a.DAT.CAMPO_EL_CONTR2 = 3;
  p.Aggiungi(1, {"Rossi", "01234567890", "RSSMRA"});
  p.Aggiungi(2, {"Verdi", "", "01234567890"});
  p.Aggiungi(3, {"Neri", "", ""});
  ASSERT_TRUE(ControllaDuplicatiArchivio(&p.a));
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(QStringLiteral("***** Presenza di duplicati su archivio ")));
  EXPECT_TRUE(log[1].contains(
      QStringLiteral("1) Partita IVA: 01234567890  =  01234567890 :Codice Fiscale")));
  p.a.DAT.CAMPO_EL_CONTR1 = 0;
  EXPECT_FALSE(ControllaDuplicatiArchivio(&p.a));
}

}  // namespace
}  // namespace qo
