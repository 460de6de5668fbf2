/*
 * Checks the creation, checking and reloading of four registries against real files in a fresh
 * data folder. The fixture puts an empty context behind each registry's global pointer, and each
 * test then calls CreaArchiviPredefiniti before anything else. Records are appended straight to
 * the files, so they show up in the in-memory lists only after RicaricaArchiviVariati has read
 * them back. The tests share the global contexts, which TearDown frees and resets to null.
 */
#include "registry/archive/default_archives.h"

#include "archive_fixture.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/field_catalogue.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace qo {
namespace {

// Caricati reports names in this order, so the expected lists of the reload test must follow it
// too.
constexpr std::array<Tarchivio, 4> TipiStandard = {AClienti7, AFornitori7, AArticoli78,
                                                   APersonale78};

// A fresh data folder with the four registries' contexts made as the start-up makes them.
class ArchiviPredefinitiTest : public test::ArchivioTest {
 protected:
  void SetUp() override {
    ArchivioTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    NomeArchivioContatti = QStringLiteral("CONTATTI");
    for (Tarchivio tipo : TipiStandard) {
      // Bound by reference, so that the context created next lands in the global pointer itself
      // and not in a local copy.
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
  }
  void TearDown() override {
    for (Tarchivio tipo : TipiStandard) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      // The list hangs from the context, so it is freed while the context still exists; the global
      // is then nulled so that no dangling pointer outlives the test.
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    ArchivioTest::TearDown();
  }

  static QString TestoConNome(const RecArchivio* a, const QString& nome) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    // The name goes into field 3 for articles, which is their description, and into field 1 for
    // the other registries.
    ScriviCampoNum(testo, nome, a, a->TipoArc7 == AArticoli78 ? 3 : 1);
    return testo.s;
  }

  // Appends a record with the name through the record file's whole operation.
  static void Aggiungi(RecArchivio* a, const QString& nome) {
    // SalvaNuovaAnagrafica gives a negative result on failure. No ELEM is linked here, so a caller
    // that needs the record in the list must reload afterwards.
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, TestoConNome(a, nome), codice), 0);
  }

  // A registry counts as loaded only if its list has an element; one read from an empty archive
  // would not be reported.
  static QStringList Caricati() {
    QStringList caricati;
    for (Tarchivio tipo : TipiStandard)
      if (ArchivioStandard(tipo)->PE != nullptr) caricati << NomeArchivioStandard(tipo);
    return caricati;
  }
};

TEST_F(ArchiviPredefinitiTest, NewFolderGetsTheFourRegistriesThatLoadAndKeepRecords) {
  ASSERT_TRUE(CreaArchiviPredefiniti());
  for (const char* file :
       {"CLIENTI.A1K", "CLIENTI.A1R", "CLIENTI.NCD", "CLIENTI.DAT", "FORNITOR.A1K", "FORNITOR.A1R",
        "ARTICOLI.A1K", "ARTICOLI.A1R", "CONTATTI.A1K", "CONTATTI.A1R"}) {
    EXPECT_TRUE(QFile::exists(File(QString::fromLatin1(file)))) << file;
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'|').toStdString();

  for (Tarchivio tipo : TipiStandard) ASSERT_TRUE(ControllaArchivioEsiste(tipo)) << int(tipo);
  for (Tarchivio tipo : TipiStandard) {
    RecArchivio* a = ArchivioStandard(tipo);
    SCOPED_TRACE(a->NOME_ARCH7.toStdString());
    // Creating the files and checking that they exist must not fill the list.
    EXPECT_EQ(a->PE, nullptr);
    for (const char* nome : {"Rossi", "Bianchi", "Verdi"}) Aggiungi(a, QString::fromLatin1(nome));
  }
  // Loaded back from the files, freeing the lists first.
  EXPECT_FALSE(RicaricaArchiviVariati(4, true, true));
  // Kind 4 covers customers, suppliers and articles but not contacts, so kind 6 is needed to bring
  // back the fourth registry.
  EXPECT_FALSE(RicaricaArchiviVariati(6, true, true));
  for (Tarchivio tipo : TipiStandard) {
    const RecArchivio* a = ArchivioStandard(tipo);
    SCOPED_TRACE(a->NOME_ARCH7.toStdString());
    // Internal codes in a new archive start at 1 and follow the order of appending, which the
    // reloaded list keeps.
    EXPECT_EQ(Codici(a), (std::vector<std::int32_t>{1, 2, 3}));
    QStringList nomi;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      nomi << LeggiCampoElementoNumPulito(a, e, tipo == AArticoli78 ? 3 : 1);
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("Rossi"), QStringLiteral("Bianchi"),
                                 QStringLiteral("Verdi")}));
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'|').toStdString();

  // A second creation leaves existing archives alone.
  const QByteArray clienti = Leggi(QStringLiteral("CLIENTI.A1R"));
  EXPECT_TRUE(CreaArchiviPredefiniti());
  // The file holds three records by now, so creating it afresh would change its bytes.
  EXPECT_EQ(Leggi(QStringLiteral("CLIENTI.A1R")), clienti);
}

TEST_F(ArchiviPredefinitiTest, RegistriesTakeTheirDefaultCatalogue) {
  ASSERT_TRUE(CreaArchiviPredefiniti());
  struct Caso {
    Tarchivio tipo;
    int campi;
    // Total characters of the record, or 0 where the total is not compared with a fixed number.
    // For the contacts it is 180 + 2 + 15 + 48 = 245.
    int lunghezza;
  };
  // Catalogue numbers of length 0 are not created: 79 of the articles, 62 and 64 of the
  // customers, 44, 45 and 47 of the suppliers.
  const Caso casi[] = {{AArticoli78, 94, 0},
                       {AClienti7, 74, 0},
                       {AFornitori7, 53, 0},
                       {APersonale78, 10, 45 * 4 + 2 + 5 + 5 + 5 + 24 + 24}};
  for (const Caso& c : casi) {
    RecArchivio* a = ArchivioStandard(c.tipo);
    SCOPED_TRACE(NomeArchivioStandard(c.tipo).toStdString());
    ASSERT_TRUE(CaricaArchivio(a, NomeArchivioStandard(c.tipo), false, true));
    EXPECT_EQ(a->Arita, c.campi);
    // DatiCampi is indexed from 1, so the last field is at Arita itself.
    const INF_CAMPI& ultimo = a->DatiCampi[a->Arita];
    // Field starts count from 1, hence the minus one: a field starting at 11 with 20 characters
    // ends at 30.
    const int totale = ultimo.InizioCampo + ultimo.LunghCampo - 1;
    if (c.lunghezza > 0) EXPECT_EQ(totale, c.lunghezza);
    EXPECT_EQ(a->TP_ARC, ClasseDimensioneRecord(totale));
    EXPECT_GE(CapacitaTesto(a->TP_ARC), totale);
  }
  const RecArchivio* art = ArchivioArticoli;
  // Catalogue numbers are not indexes into DatiCampi, because numbers of length 0 are left out;
  // NumCampoAttivo turns a number into its position.
  const INF_CAMPI& descrizione = art->DatiCampi[NumCampoAttivo(art, 3)];
  EXPECT_EQ(descrizione.NomeCampo, QStringLiteral("Descrizione"));
  EXPECT_EQ(descrizione.LunghCampo, 60);
  EXPECT_EQ(descrizione.Colore, 0x800000);
  EXPECT_EQ(descrizione.NumPgVis, 0);
  const INF_CAMPI& prezzo = art->DatiCampi[NumCampoAttivo(art, 6)];
  EXPECT_EQ(prezzo.NomeCampo, QStringLiteral("Prezzo 1"));
  EXPECT_EQ(prezzo.LunghCampo, 9);
  EXPECT_EQ(prezzo.NUMOK, 1);
  EXPECT_EQ(prezzo.ARRNM, 12);
  EXPECT_EQ(prezzo.Colore, 0xFF0000);
  EXPECT_EQ(prezzo.NumPgVis, 1);
  // Position 0 means that the registry has no such field.
  EXPECT_EQ(NumCampoAttivo(art, 79), 0);
  EXPECT_EQ(LeggiNomeCampoNum(ArchivioClienti, 30), QStringLiteral("Email"));
  EXPECT_EQ(LeggiNomeCampoNum(ArchivioFornitori, 22), QStringLiteral("Cod. Prima Nota"));
  EXPECT_EQ(ArchivioContatti->DAT.NomeElemento1s, QStringLiteral("Elemento"));
}

TEST_F(ArchiviPredefinitiTest, ReloadHandlesTheKindsItNames) {
  ASSERT_TRUE(CreaArchiviPredefiniti());
  EXPECT_FALSE(RicaricaArchiviVariati(4, false, true));
  EXPECT_FALSE(RicaricaArchiviVariati(6, false, true));
  // Without a record in each archive, Caricati could not tell a reloaded registry from an
  // untouched one.
  for (Tarchivio tipo : TipiStandard) Aggiungi(ArchivioStandard(tipo), QStringLiteral("Uno"));
  struct Caso {
    int tipi;
    QStringList caricati;
  };
  const QString c = QStringLiteral("CLIENTI"), f = QStringLiteral("FORNITOR"),
                a = QStringLiteral("ARTICOLI"), p = QStringLiteral("CONTATTI");
  // Kind 0 reloads the articles alone, 3 and 5 add them to customers or suppliers, and contacts
  // come back only with kind 6.
  const Caso casi[] = {{0, {a}},       {1, {c}},    {2, {f}}, {3, {c, a}},
                       {4, {c, f, a}}, {5, {f, a}}, {6, {p}}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.tipi);
    // Emptied before each case so that only this call's work is seen: otherwise the articles
    // loaded by kind 0 would still be listed under kind 1.
    for (Tarchivio tipo : TipiStandard) LiberaElementi(ArchivioStandard(tipo));
    EXPECT_FALSE(RicaricaArchiviVariati(k.tipi, false, true));
    EXPECT_EQ(Caricati(), k.caricati);
  }
}

TEST_F(ArchiviPredefinitiTest, MissingRegistryIsReported) {
  ASSERT_TRUE(CreaArchiviPredefiniti());
  ASSERT_TRUE(QFile::remove(File(QStringLiteral("FORNITOR.A1K"))));
  EXPECT_FALSE(ControllaArchivioEsiste(AFornitori7));
  // Exactly two messages, the two matched below: one with the archive's file name, one with the
  // registry's descriptive name.
  EXPECT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(Mostrato(QStringLiteral("L' archivio FORNITOR non e' su disco")));
  EXPECT_TRUE(Mostrato(QStringLiteral("Archivio Fornitori non trovato")));
  // An archive with one of its two files is not created again over what is left.
  EXPECT_TRUE(CreaArchiviPredefiniti());
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("FORNITOR.A1K"))));
  // The damage to one registry leaves the others usable.
  EXPECT_TRUE(ControllaArchivioEsiste(AClienti7));
}

// In network mode a loaded registry is read again only after another station released
// its slot from writing.
TEST_F(ArchiviPredefinitiTest, ReloadFollowsTheChangeMarkOfOtherStations) {
  ASSERT_TRUE(CreaArchiviPredefiniti());
  ModoReteStazione(false);
  RecArchivio* clienti = ArchivioClienti;
  ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
  Aggiungi(clienti, QStringLiteral("Primo"));
  EXPECT_FALSE(RicaricaArchiviVariati(1, false, true));
  ASSERT_EQ(ContaElementi(clienti->PE), 1);

  // Station 3 appends a record and releases the slot after writing.
  NumPostazione = 3;
  Aggiungi(clienti, QStringLiteral("Secondo"));
  // The reload runs as station 2, so the record written as station 3 counts as another station's
  // change. The list still holds one element until then, since the append touched only the file.
  NumPostazione = 2;
  EXPECT_FALSE(RicaricaArchiviVariati(1, false, true));
  EXPECT_EQ(ContaElementi(clienti->PE), 2);

  // Without a new mark the list stays as it is.
  const ELEM* primo = clienti->PE;
  EXPECT_FALSE(RicaricaArchiviVariati(1, false, true));
  // The count would be 2 even after another reload, so the address of the first element is
  // compared to show that the list was not rebuilt.
  EXPECT_EQ(clienti->PE, primo);
}

}  // namespace
}  // namespace qo
