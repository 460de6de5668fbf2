#include "admin/archive_sort_window.h"
#include "admin/registry_tools.h"
#include "admin/start_services.h"

#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_rewrite.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive_fixture.h"
#include "support/kill_points.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

const QString Nome = QStringLiteral("ORDINA");
const QString FileRecord = QStringLiteral("ORDINA.A1R");

// Two fields: "Nome" (text, 20 characters) and "Numero" (numeric, 5 characters), in records
// of the test class (40 characters).
struct Riga {
  std::int32_t codice;
  QString nome;
  QString numero;
};

// The test archive stands as the fourth registry while it lives (the window checks that the
// registry is there).
struct ComeQuartoRegistro {
  explicit ComeQuartoRegistro(RecArchivio* archivio) {
    ArchivioContatti = archivio;
    NomeArchivioContatti = Nome;
  }
  ~ComeQuartoRegistro() { ArchivioContatti = nullptr; }
};

class OrdinaArchivioTest : public test::ArchivioTest {
 protected:
  static QString Testo(const Riga& r) {
    return r.nome.leftJustified(20, QLatin1Char(' '), true) +
           r.numero.leftJustified(5, QLatin1Char(' '), true) + QString(15, QLatin1Char(' '));
  }
  static QByteArray Immagine(const std::vector<Riga>& righe) {
    QByteArray dati;
    for (const Riga& r : righe)
      dati += ComponiRecordArchivio(test::ClasseProva, r.codice, StatoRecordValido, Testo(r));
    return dati;
  }
  void Crea(const std::vector<Riga>& righe) {
    TINF_CAMPI campi;
    AzzeraDefinizioniCampi(campi);
    campi[1].NomeCampo = QStringLiteral("Nome");
    campi[1].InizioCampo = 1;
    campi[1].LunghCampo = 20;
    campi[2].NomeCampo = QStringLiteral("Numero");
    campi[2].InizioCampo = 21;
    campi[2].LunghCampo = 5;
    campi[2].NUMOK = 1;
    SAVE_A1K(Nome, 2, test::ClasseProva, campi, 9);
    Scrivi(FileRecord, Immagine(righe));
    Carica();
  }
  void Carica() {
    LiberaElementi(a.p);
    ASSERT_TRUE(CaricaArchivio(a.p, Nome, false, true));
  }
  // The codes of the records as the file holds them.
  static std::vector<std::int32_t> CodiciFile() {
    std::vector<std::int32_t> codici;
    const QByteArray dati = Leggi(FileRecord);
    const int dimensione = DimensioneRecord(test::ClasseProva);
    for (qsizetype pos = 0; pos + dimensione <= dati.size(); pos += dimensione) {
      std::int32_t codice = 0;
      char stato = 0;
      QString testo;
      bool errate = false;
      ScomponiRecordArchivio(test::ClasseProva, dati.mid(pos, dimensione), codice, stato, testo,
                             errate);
      codici.push_back(codice);
    }
    return codici;
  }
  static QStringList Copie() {
    return QDir(DirArchivi).entryList({QStringLiteral("ORDINA.Sr*")}, QDir::Files);
  }
  // Another station holds its station slot.
  static void AltraPostazioneCollegata(int postazione) {
    QFile f(DirArchivi + QStringLiteral("/InfoMu.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(postazione) * 4));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(12345, b.data());
    f.write(b);
  }

  test::ContestoProva a;
};

// The orders worked out by hand from the rule: fields compared as stored, case ignored unless
// asked, numbers padded with zeros, equal keys in their former order.
TEST_F(OrdinaArchivioTest, SortsByTheRuleAndRewritesTheFileInTheNewOrder) {
  struct Caso {
    const char* nome;
    std::vector<Riga> righe;
    int campo1, campo2;
    bool crescente, distingui;
    std::vector<std::int32_t> attesi;
  };
  const std::vector<Caso> casi = {
      {"maiuscole ignorate", {{1, "rossi", "1"}, {2, "Bianchi", "2"}}, 1, 1, true, false, {2, 1}},
      {"maiuscole prima", {{1, "bianchi", "1"}, {2, "Rossi", "2"}}, 1, 1, true, true, {2, 1}},
      {"numeri con gli zeri", {{1, "a", "10"}, {2, "b", "9"}}, 2, 2, true, false, {2, 1}},
      {"chiavi uguali nell'ordine di prima",
       {{1, "Verdi", "1"}, {2, "Bianchi", "2"}, {3, "verdi", "3"}, {4, "Bianchi", "4"}},
       1,
       1,
       true,
       false,
       {2, 4, 1, 3}},
      {"decrescente",
       {{1, "Bianchi", "1"}, {2, "Verdi", "2"}, {3, "Neri", "3"}},
       1,
       1,
       false,
       false,
       {2, 3, 1}},
      {"decrescente, uguali nell'ordine di prima",
       {{1, "Neri", "1"}, {2, "Verdi", "2"}, {3, "neri", "3"}},
       1,
       1,
       false,
       false,
       {2, 1, 3}},
      {"due campi",
       {{1, "Rossi", "2"}, {2, "Rossi", "10"}, {3, "Bianchi", "99"}},
       1,
       2,
       true,
       false,
       {3, 1, 2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const QString& copia : Copie()) QFile::remove(File(copia));
    Crea(c.righe);
    OrdinaElementiArchivioCompleto(a.p, c.campo1, c.campo2, true, c.crescente, c.distingui);
    EXPECT_EQ(CodiciFile(), c.attesi);
    EXPECT_EQ(Codici(a.p), c.attesi);
    // The list was read again from the new file: record numbers follow the list.
    std::vector<std::int32_t> numeri;
    for (std::size_t i = 0; i < c.attesi.size(); ++i) numeri.push_back(std::int32_t(i));
    EXPECT_EQ(NumeriRecord(a.p), numeri);
    EXPECT_EQ(Copie().size(), 1);
  }
}

// Not interactive (the start's sort) the case is always ignored.
TEST_F(OrdinaArchivioTest, TheStartSortIgnoresCase) {
  Crea({{1, "bianchi", "1"}, {2, "Rossi", "2"}, {3, "Anna", "3"}});
  OrdinaElementiArchivio(a.p, 1, 1, false, true);
  EXPECT_EQ(CodiciFile(), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(OrdinaArchivioTest, AnArchiveAlreadyInOrderIsNotRewritten) {
  Crea({{1, "Anna", "1"}, {2, "Bianchi", "2"}, {3, "bianchi", "3"}});
  const QByteArray prima = Leggi(FileRecord);
  OrdinaElementiArchivioCompleto(a.p, 1, 1, true, true, false);
  EXPECT_EQ(Leggi(FileRecord), prima);
  EXPECT_TRUE(Copie().isEmpty());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Ordinamento terminato (")));
}

TEST_F(OrdinaArchivioTest, NothingToSortOrFieldsMissing) {
  Crea({});
  OrdinaElementiArchivioCompleto(a.p, 1, 1, true, true, false);
  EXPECT_TRUE(Mostrato(QStringLiteral("Archivio senza elementi")));
  Crea({{2, "Verdi", "1"}, {1, "Bianchi", "2"}});
  const QByteArray prima = Leggi(FileRecord);
  NuoviMessaggi();
  OrdinaElementiArchivioCompleto(a.p, 1, 3, true, true, false);
  EXPECT_TRUE(Mostrato(QStringLiteral("Campi da ordinare non definiti")));
  // Not interactive: silent.
  NuoviMessaggi();
  OrdinaElementiArchivio(a.p, 0, 1, false, true);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(Leggi(FileRecord), prima);
}

// Sorting renumbers the records: with another station connected nothing is rewritten.
TEST_F(OrdinaArchivioTest, RefusedWhileAnotherStationIsConnected) {
  Crea({{1, "Verdi", "1"}, {2, "Bianchi", "2"}});
  const QByteArray prima = Leggi(FileRecord);
  ModoReteStazione(true);
  AltraPostazioneCollegata(3);
  OrdinaElementiArchivioCompleto(a.p, 1, 1, true, true, false);
  EXPECT_EQ(Leggi(FileRecord), prima);
  EXPECT_EQ(Codici(a.p), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(Mostrato(QStringLiteral("utenti collegati 3")));
  // The start's sort says nothing and changes nothing either.
  NuoviMessaggi();
  OrdinaElementiArchivio(a.p, 1, 1, false, true);
  EXPECT_EQ(Leggi(FileRecord), prima);
  EXPECT_TRUE(porta().messaggi.empty());
  // Alone again: it sorts.
  ASSERT_TRUE(CreaRecMultiUt(1));
  OrdinaElementiArchivio(a.p, 1, 1, false, true);
  EXPECT_EQ(CodiciFile(), (std::vector<std::int32_t>{2, 1}));
}

// The record file is either the old one or the sorted one, whatever write fails or wherever
// the program is killed; never a half-written file.
TEST_F(OrdinaArchivioTest, AnInterruptedSortLeavesTheOldFileWhole) {
  std::vector<Riga> righe;
  for (int i = 0; i < 40; ++i)
    righe.push_back({i + 1, QStringLiteral("Nome %1").arg(99 - i), QString::number(i)});
  Crea(righe);
  QStringList esclusi = {FileRecord + QStringLiteral(".nuovo")};
  for (int i = 0; i <= 8; ++i) esclusi << QStringLiteral("ORDINA.") + EstensioneCopiaRiscrittura(i);
  test::Attacco attacco;
  attacco.radice = DirArchivi;
  attacco.esclusi = esclusi;
  attacco.ricarica = [this] { Carica(); };
  attacco.operazione = [this] { OrdinaElementiArchivio(a.p, 1, 1, false, true); };
  const test::EsitoAttacco esito = test::AttaccaOperazione(attacco);
  EXPECT_GT(esito.scritture, 0);
  EXPECT_GT(esito.finitiPrima, 0);
}

// A write that fails half way through the new file: the file read back is the original.
TEST_F(OrdinaArchivioTest, AFailedWriteLeavesTheOriginal) {
  std::vector<Riga> righe;
  for (int i = 0; i < 30; ++i) righe.push_back({i + 1, QStringLiteral("N%1").arg(99 - i), "1"});
  Crea(righe);
  const QByteArray prima = Leggi(FileRecord);
  platform::ImpostaPuntoDiScrittura([](const QString& percorso, qint64 crescita) {
    return !(percorso.endsWith(QStringLiteral(".nuovo")) && crescita > 0);
  });
  OrdinaElementiArchivio(a.p, 1, 1, false, true);
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_EQ(Leggi(FileRecord), prima);
  EXPECT_FALSE(QFile::exists(File(FileRecord + QStringLiteral(".nuovo"))));
  // The list was read back from the unchanged file.
  std::vector<std::int32_t> codici;
  for (int i = 0; i < 30; ++i) codici.push_back(i + 1);
  EXPECT_EQ(Codici(a.p), codici);
}

TEST_F(OrdinaArchivioTest, TheWindowSortsByTheChosenFieldsWithoutStoringThem) {
  Crea({{1, "b", "10"}, {2, "a", "9"}, {3, "c", "1"}});
  const ComeQuartoRegistro registro(a.p);
  a->DAT.N1CAMPO_ORDINA = 1;
  a->DAT.N2CAMPO_ORDINA = 77;  // an invalid index falls back to the first entry
  a->DAT.ORDINA_CRESCENTE_OK = false;
  {
    TFormArOrdi f(a.p);
    EXPECT_EQ(f.ComboBox_Campo1->count(), 2);
    EXPECT_EQ(f.ComboBox_Campo1->itemText(1), QStringLiteral("02  Numero"));
    EXPECT_EQ(f.ComboBox_Campo1->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox_Campo2->currentIndex(), 0);
    EXPECT_FALSE(f.CheckBox_Crescente->isChecked());
    EXPECT_FALSE(f.CheckBox_Maiuscole->isChecked());
    EXPECT_TRUE(f.Label_Titolo->text().startsWith(QStringLiteral("Ordina archivio ")));
    EXPECT_TRUE(f.Label_Numero->text().endsWith(QStringLiteral(" N. 3")));
  }
  porta().Rispondi(1);  // "nessun altro utente deve essere collegato": yes
  porta().gestori[QStringLiteral("TFormArOrdi")] = [](QDialog& d) {
    auto& f = static_cast<TFormArOrdi&>(d);
    f.ComboBox_Campo1->setCurrentIndex(1);
    f.ComboBox_Campo2->setCurrentIndex(1);
    f.CheckBox_Crescente->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  OrdinaArchivio(a.p);
  EXPECT_EQ(CodiciFile(), (std::vector<std::int32_t>{3, 2, 1}));
  // The list read back carries the stored options, not the window's choices.
  EXPECT_NE(a->DAT.N1CAMPO_ORDINA, 2);
  EXPECT_TRUE(Mostrato(QStringLiteral("Ordinamento terminato (")));
}

TEST_F(OrdinaArchivioTest, ANoToTheWarningOrAClientStationDoesNothing) {
  Crea({{1, "b", "1"}, {2, "a", "1"}});
  const ComeQuartoRegistro registro(a.p);
  const QByteArray prima = Leggi(FileRecord);
  porta().Rispondi(2);
  OrdinaArchivio(a.p);
  EXPECT_EQ(Leggi(FileRecord), prima);
  ModoReteStazione(false);
  NuoviMessaggi();
  OrdinaArchivio(a.p);
  EXPECT_TRUE(Mostrato(QStringLiteral("Opzione utilizzabile solo dal Server")));
  EXPECT_EQ(Leggi(FileRecord), prima);
}

}  // namespace
}  // namespace qo
