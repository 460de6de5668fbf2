#include "admin/backup/manual_backup_window.h"
#include "admin/backup/periodic_backup.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/messages/memo_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/io_events.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <map>

namespace qo {
namespace {

using test::LeggiFile;
using test::ScriviFile;

int Chiave(int g, int m, int a) {
  return g + m * 35 + a * 500;  // the date key, worked out by hand
}

// Every file under a folder, by its path relative to the folder, with its bytes.
std::map<QString, QByteArray> Albero(const QString& cartella) {
  std::map<QString, QByteArray> file;
  QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    file[QDir(cartella).relativeFilePath(p)] = LeggiFile(p);
  }
  return file;
}

// The paths where two trees differ (missing, extra or with other bytes); empty when equal.
std::string Differenze(const std::map<QString, QByteArray>& a,
                       const std::map<QString, QByteArray>& b) {
  std::string r;
  for (const auto& [nome, dati] : a)
    if (!b.count(nome))
      r += " in piu': " + nome.toStdString();
    else if (b.at(nome) != dati)
      r += " diverso: " + nome.toStdString();
  for (const auto& [nome, dati] : b)
    if (!a.count(nome)) r += " mancante: " + nome.toStdString();
  return r;
}

// The settings of every backup test: working date 10/12/2026, the three folders in use with
// an interval of 1 and nothing due, the archives in Dati/Archivi.
void ImpostazioniProva() {
  GiornoLavoro = 10;
  MeseLavoro = 12;
  AnnoLavoro = 2026;
  SalvataggioPeriodicoOk = true;
  ConfermaSalvataggioOk = false;
  SalvataggioOttimizzatoOk = true;
  GiorniSalvataggioRecenti = 0;
  SalvaFileAccessori = 2;
  SalvaFoto = 2;
  TipoSalvataggioCartella3 = 0;
  for (bool* f : {&SalvaCartella1Ok, &SalvaCartella2Ok, &SalvaCartella3Ok}) *f = true;
  GiorniSalvataggio1 = GiorniSalvataggio2 = GiorniSalvataggio3 = 1;
  CartellaSalvataggio1 = QStringLiteral(".Salva1");
  CartellaSalvataggio2 = QStringLiteral(".Salva2");
  CartellaSalvataggio3 = QStringLiteral(".Salva3");
  // Nothing due unless a test says so.
  DataSalvataggio1 = DataSalvataggio2 = DataSalvataggio3 = Chiave(10, 12, 2026);
  DirArchivi = QStringLiteral(".Archivi");
}

class SalvataggioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostazioniProva();
    archivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(archivi));
  }
  QString Backup(const QString& nome) const { return DirBackup + QLatin1Char('/') + nome; }
  void File(const QString& relativo, const QByteArray& dati) {
    const QString p = archivi + QLatin1Char('/') + relativo;
    QDir().mkpath(QFileInfo(p).path());
    ScriviFile(p, dati);
  }
  QString archivi;
};

TEST(ClasseFileBackupTest, EstensioniEClassi) {
  const struct {
    const char* nome;
    ClasseFileBackup classe;
  } casi[] = {{"CLIENTI.Dat", ClasseFileBackup::Normale},
              {"CLIENTI.Da-", ClasseFileBackup::Normale},
              {"foto.jpg", ClasseFileBackup::Normale},
              {"note", ClasseFileBackup::Esclusa},
              {"report.html", ClasseFileBackup::Esclusa},
              {"a.x", ClasseFileBackup::Esclusa},
              {"setup.exe", ClasseFileBackup::Esclusa},
              {"dati.db", ClasseFileBackup::Esclusa},
              {"guida.HLP", ClasseFileBackup::Esclusa},
              {"fattura.pdf", ClasseFileBackup::Accessoria},
              {"modulo.Pdp", ClasseFileBackup::Accessoria},
              {"vecchio.old", ClasseFileBackup::Accessoria},
              {"copia.SV7", ClasseFileBackup::Accessoria},
              {"copia.sk0", ClasseFileBackup::Accessoria},
              {"copia.SR9", ClasseFileBackup::Accessoria},
              {"copia.SVX", ClasseFileBackup::Normale}};
  for (const auto& c : casi)
    EXPECT_EQ(ClasseFile(QString::fromLatin1(c.nome)), c.classe) << c.nome;
}

TEST(ClasseFileBackupTest, AccessoriEFotoPerClasse) {
  // SalvaFileAccessori / SalvaFoto: 0 Si, 1 No, 2 only folder 1 (class 3).
  const struct {
    int modo, classe;
    bool accessori, foto;
  } casi[] = {{0, 0, false, true}, {0, 1, true, true},  {0, 2, true, true},  {0, 3, true, true},
              {1, 1, true, true},  {1, 2, false, false}, {1, 3, false, false}, {2, 0, false, false},
              {2, 2, false, false}, {2, 3, true, true}};
  for (const auto& c : casi) {
    SalvaFileAccessori = c.modo;
    SalvaFoto = c.modo;
    EXPECT_EQ(CopiaConAccessori(c.classe), c.accessori) << c.modo << " " << c.classe;
    EXPECT_EQ(CopiaFotoConsentita(c.classe), c.foto) << c.modo << " " << c.classe;
  }
}

TEST_F(SalvataggioTest, CartellaMensileConSuffissoAzienda) {
  TipoSalvataggioCartella3 = 1;
  MeseLavoro = 3;
  EXPECT_EQ(CartellaBackup(3), Backup(QStringLiteral("Salva3-Mar")));
  CartelleConNumeroAziendaOk = true;
  NumeroAzienda = 1;
  EXPECT_EQ(CartellaBackup(3), Backup(QStringLiteral("Salva3-Mar_02")));
  CartellaSalvataggio3 = QStringLiteral("/mnt/copie/");
  EXPECT_EQ(CartellaBackup(3), QStringLiteral("/mnt/copie-Mar"));
}

TEST_F(SalvataggioTest, IntervalloContatoInChiaviData) {
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  DataSalvataggio1 = Chiave(31, 1, 2027);
  GiornoLavoro = 31;
  MeseLavoro = 1;
  AnnoLavoro = 2027;
  EXPECT_FALSE(SalvataggioDovuto());
  GiornoLavoro = 1;
  MeseLavoro = 2;
  EXPECT_TRUE(SalvataggioDovuto());  // the key grew by 5
  SalvaCartella1Ok = false;
  EXPECT_FALSE(SalvataggioDovuto());
}

TEST_F(SalvataggioTest, CopiaCompletaUgualeAllaSorgenteConCopieDiRiserva) {
  File(QStringLiteral("CLIENTI.Dat"), QByteArray(70000, 'c'));
  File(QStringLiteral("ARTICOLI.Key"), "chiave");
  File(QStringLiteral("fattura.pdf"), "%PDF");
  File(QStringLiteral("report.html"), "<html>");
  File(QStringLiteral("note"), "senza estensione");
  File(QStringLiteral("HL/uno.hlt"), "hl");
  File(QStringLiteral("Dati/d3/F0001.jpg"), "foto");
  ScriviFile(DirSys + QStringLiteral("/qoSys.dat"), "impostazioni\r\n");
  DataSalvataggio1 = Chiave(9, 12, 2026);

  SalvataggioPeriodico(false);

  const QString d = Backup(QStringLiteral("Salva1"));
  const auto copia = Albero(d);
  for (const char* nome : {"CLIENTI.Dat", "ARTICOLI.Key", "fattura.pdf", "HL/uno.hlt",
                           "Dati/d3/F0001.jpg"})
    EXPECT_EQ(copia.at(QLatin1String(nome)), LeggiFile(archivi + QLatin1Char('/') + nome)) << nome;
  EXPECT_EQ(copia.at(QStringLiteral("CLIENTI.Da-")), QByteArray(70000, 'c'));
  EXPECT_EQ(copia.at(QStringLiteral("ARTICOLI.Ke-")), "chiave");
  EXPECT_EQ(copia.at(QStringLiteral("qoSys.dat")), "impostazioni\r\n");
  EXPECT_EQ(copia.at(QStringLiteral("qoSys.Da-")), "impostazioni\r\n");
  EXPECT_TRUE(copia.at(QStringLiteral("0-Data.txt")).startsWith(" >>> Ultimo salvataggio >>> "));
  EXPECT_EQ(copia.count(QStringLiteral("report.html")), 0u);
  EXPECT_EQ(copia.count(QStringLiteral("note")), 0u);
  // Nothing left under a temporary name, beside or inside.
  for (const auto& [nome, dati] : copia) EXPECT_FALSE(nome.contains(QLatin1String("qo-"))) << nome.toStdString();
  EXPECT_EQ(QDir(DirBackup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Salva1")});
  EXPECT_EQ(DataSalvataggio1, Chiave(10, 12, 2026));
  EXPECT_TRUE(UltimoSalvataggioTesto.startsWith(QStringLiteral("1° ")));
  // The modification times travel with the copy.
  EXPECT_EQ(QFileInfo(d + QStringLiteral("/CLIENTI.Dat")).lastModified(),
            QFileInfo(archivi + QStringLiteral("/CLIENTI.Dat")).lastModified());
}

TEST_F(SalvataggioTest, AccessoriSoloNellaCartellaUno) {
  File(QStringLiteral("fattura.pdf"), "%PDF");
  File(QStringLiteral("A.Dat"), "a");
  DataSalvataggio2 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva2/A.Dat"))));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva2/fattura.pdf"))));
}

TEST_F(SalvataggioTest, UnaSolaDestinazionePerEsecuzioneNellOrdineTreDueUno) {
  File(QStringLiteral("A.Dat"), "a");
  DataSalvataggio2 = DataSalvataggio3 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(false);
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva3/A.Dat"))));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva2"))));
  EXPECT_EQ(DataSalvataggio3, Chiave(10, 12, 2026));
  SalvataggioPeriodico(false);
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva2/A.Dat"))));
  EXPECT_EQ(DataSalvataggio2, Chiave(10, 12, 2026));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva1"))));
}

TEST_F(SalvataggioTest, ConfermaNegataFermaLaSceltaMaNonLaCartellaUnoAdIntervalloZero) {
  File(QStringLiteral("A.Dat"), "a");
  ConfermaSalvataggioOk = true;
  DataSalvataggio2 = DataSalvataggio3 = Chiave(1, 12, 2026);
  GiorniSalvataggio1 = 0;
  porta().Rispondi(2);  // no to folder 3
  porta().Rispondi(1);  // yes to folder 1
  SalvataggioPeriodico(false);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String("Confermi salvataggio periodico")));
  EXPECT_TRUE(porta().messaggi[1].testo.endsWith(Backup(QStringLiteral("Salva1"))));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva3"))));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva2"))));
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva1/A.Dat"))));
}

TEST_F(SalvataggioTest, MarcatoreBloccaSoloLeEsecuzioniAutomatiche) {
  File(QStringLiteral("A.Dat"), "a");
  ScriviFile(DirDati + QStringLiteral("/NoSalvataggioPeriodico.txt"), "");
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(false);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].endsWith(
      QLatin1String("Salvataggi bloccati dalla presenza del file: \"NoSalvataggioPeriodico.txt\"")));
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva1"))));
  EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));
  SalvataggioPeriodico(true);
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva1/A.Dat"))));
}

TEST_F(SalvataggioTest, OttimizzazioneSaltaLeCopieNonPiuVecchie) {
  File(QStringLiteral("A.Dat"), "nuovo");
  const QString d = Backup(QStringLiteral("Salva1"));
  ASSERT_TRUE(QDir().mkpath(d));
  ScriviFile(d + QStringLiteral("/A.Dat"), "copia");
  QFile copia(d + QStringLiteral("/A.Dat"));
  ASSERT_TRUE(copia.open(QIODevice::ReadWrite));
  ASSERT_TRUE(copia.setFileTime(QFileInfo(archivi + QStringLiteral("/A.Dat")).lastModified().addSecs(60),
                                QFileDevice::FileModificationTime));
  copia.close();
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  EXPECT_EQ(LeggiFile(d + QStringLiteral("/A.Dat")), "copia");
  // Changed within the days always saved: copied even so.
  GiorniSalvataggioRecenti = 2;
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  EXPECT_EQ(LeggiFile(d + QStringLiteral("/A.Dat")), "nuovo");
}

TEST_F(SalvataggioTest, CartellaDentroIDatiRifiutata) {
  File(QStringLiteral("A.Dat"), "a");
  CartellaSalvataggio1 = archivi + QStringLiteral("/Copie");
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  SalvataggioPeriodico(true);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0] .testo.contains(QStringLiteral("Non si riesce a salvare su: ") +
                                                   archivi + QStringLiteral("/Copie")));
  EXPECT_FALSE(QFileInfo::exists(archivi + QStringLiteral("/Copie")));
  EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));
}

TEST_F(SalvataggioTest, CartellaSenzaSuperioreLasciaProvareLaSuccessiva) {
  File(QStringLiteral("A.Dat"), "a");
  CartellaSalvataggio2 = Percorso(QStringLiteral("manca/ancora/Copie"));
  DataSalvataggio1 = DataSalvataggio2 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0] .testo.contains(QStringLiteral("Non si riesce a salvare su: ") +
                                                   CartellaSalvataggio2));
  EXPECT_FALSE(QFileInfo::exists(Percorso(QStringLiteral("manca"))));
  EXPECT_EQ(DataSalvataggio2, Chiave(1, 12, 2026));
  EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("Salva1/A.Dat"))));
}

TEST_F(SalvataggioTest, DiscoPienoNonLasciaCopieParziali) {
  File(QStringLiteral("A.Dat"), QByteArray(4000, 'a'));
  File(QStringLiteral("B.Dat"), QByteArray(300000, 'b'));
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  DataSalvataggio1 = Chiave(1, 12, 2026);
  {
    test::DiscoPieno pieno(100000);
    SalvataggioPeriodico(true);
  }
  // A new folder: nothing of it is left.
  EXPECT_EQ(QDir(DirBackup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String("Non si riesce a salvare su: ")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String("B.Dat")));
  EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));

  // An earlier good copy stays whole where the new one could not be written.
  SalvataggioPeriodico(true);
  const QString d = Backup(QStringLiteral("Salva1"));
  ASSERT_EQ(LeggiFile(d + QStringLiteral("/B.Dat")), QByteArray(300000, 'b'));
  File(QStringLiteral("B.Dat"), QByteArray(400000, 'n'));
  DataSalvataggio1 = Chiave(1, 12, 2026);
  porta().messaggi.clear();
  UltimoErrore.clear();  // the same error repeated at once is not shown twice
  ScriviFile(d + QStringLiteral("/0-Data.txt"), "ultimo salvataggio completo");
  {
    test::DiscoPieno pieno(100000);
    SalvataggioPeriodico(true);
  }
  EXPECT_EQ(LeggiFile(d + QStringLiteral("/B.Dat")), QByteArray(300000, 'b'));
  EXPECT_EQ(LeggiFile(d + QStringLiteral("/0-Data.txt")), "ultimo salvataggio completo");
  EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));
  ASSERT_FALSE(porta().messaggi.empty());
  for (const QString& nome : QDir(d).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(nome.contains(QLatin1String("qo-"))) << nome.toStdString();
}

// The progress list still shows the copies of the folders after the archives, every fifth
// file at most and no more often than the window can show them; every file is copied.
TEST_F(SalvataggioTest, RigheDiProgressoDelleCartelleDopoGliArchivi) {
  File(QStringLiteral("A.Dat"), "a");
  for (int i = 0; i < 60; ++i)
    File(QStringLiteral("HL/f%1.hlt").arg(i, 2, 10, QLatin1Char('0')), QByteArray(2000, 'h'));
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  const auto copia = Albero(Backup(QStringLiteral("Salva1")));
  EXPECT_EQ(copia.count(QStringLiteral("HL/f59.hlt")), 1u);
  ASSERT_NE(FinestraMessaggioMemo(), nullptr);
  const QStringList righe =
      FinestraMessaggioMemo()->Memo1->toPlainText().split(QLatin1Char('\n')).filter(
          QStringLiteral("Copia HL: "));
  EXPECT_GE(righe.size(), 1);
  EXPECT_LE(righe.size(), 12);
}

TEST_F(SalvataggioTest, CartellaNonScrivibileDetta) {
  File(QStringLiteral("A.Dat"), "a");
  const QString d = Percorso(QStringLiteral("sola_lettura"));
  ASSERT_TRUE(QDir().mkpath(d));
  platform::ImpostaCartelleNonScrivibili({d});
  CartellaSalvataggio1 = d;
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  DataSalvataggio1 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  platform::ImpostaCartelleNonScrivibili({});
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0] .testo.contains(QStringLiteral("Non si riesce a salvare su: ") + d));
  EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));
}

TEST_F(SalvataggioTest, ListaDellaCartellaTre) {
  File(QStringLiteral("A.Dat"), "a");
  File(QStringLiteral("B.Tab"), "b");
  TipoSalvataggioCartella3 = 2;
  DataSalvataggio3 = Chiave(1, 12, 2026);
  SalvataggioPeriodico(true);
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(QLatin1String("File lista non definito")));
  EXPECT_EQ(DataSalvataggio3, Chiave(1, 12, 2026));
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoListaSalva(), {QStringLiteral("  *.Tab "), QString()}));
  SalvataggioPeriodico(true);
  EXPECT_EQ(LeggiFile(Backup(QStringLiteral("Salva3/B.Tab"))), "b");
  EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("Salva3/A.Dat"))));
  EXPECT_EQ(DataSalvataggio3, Chiave(10, 12, 2026));
}

// --- A backup that fails or stops at any point leaves the previous one as it was.

// A previous backup of folder 1, made by a run, plus a file that only the backup still holds
// (nothing is ever deleted in a backup); then archives and settings that the next run must
// bring: changed files, a new file, a new history file.
class SalvataggioSicuroTest : public SalvataggioTest {
 protected:
  void SetUp() override {
    SalvataggioTest::SetUp();
    SalvaCartella2Ok = SalvaCartella3Ok = false;
    d = Backup(QStringLiteral("Salva1"));
    File(QStringLiteral("CLIENTI.Dat"), QByteArray(5000, 'v'));
    File(QStringLiteral("CLIENTI.Key"), "chiave vecchia");
    File(QStringLiteral("HL/uno.hlt"), "hl uno");
    ScriviFile(DirSys + QStringLiteral("/qoSys.dat"), "impostazioni 1\r\n");
    DataSalvataggio1 = Chiave(1, 12, 2026);
    ASSERT_EQ(EseguiSalvataggioPeriodico(true).salvate, 1);
    ScriviFile(d + QStringLiteral("/Vecchio.Dat"), "solo nella copia");
    precedente = Albero(d);
    ASSERT_EQ(precedente.count(QStringLiteral("CLIENTI.Da-")), 1u);

    File(QStringLiteral("CLIENTI.Dat"), QByteArray(9000, 'n'));
    File(QStringLiteral("CLIENTI.Key"), "chiave nuova");
    File(QStringLiteral("FORNITOR.Dat"), "fornitori");
    File(QStringLiteral("HL/due.hlt"), "hl due");
    ScriviFile(DirSys + QStringLiteral("/qoSys.dat"), "impostazioni 2\r\n");
    DataSalvataggio1 = Chiave(1, 12, 2026);
  }
  // A tree without the dates of the copies ("0-Data.txt" of each folder copied into).
  static std::map<QString, QByteArray> SenzaDate(std::map<QString, QByteArray> albero) {
    for (auto it = albero.begin(); it != albero.end();) {
      if (QFileInfo(it->first).fileName() == FileDataSalvataggio) {
        EXPECT_TRUE(it->second.startsWith(" >>> Ultimo salvataggio >>> "))
            << it->first.toStdString();
        it = albero.erase(it);
      } else {
        ++it;
      }
    }
    return albero;
  }
  // The whole new backup: the previous one with what the run brings.
  std::map<QString, QByteArray> Atteso() const {
    std::map<QString, QByteArray> a = SenzaDate(precedente);
    for (const char* nome : {"CLIENTI.Dat", "CLIENTI.Da-"})
      a[QLatin1String(nome)] = QByteArray(9000, 'n');
    for (const char* nome : {"CLIENTI.Key", "CLIENTI.Ke-"}) a[QLatin1String(nome)] = "chiave nuova";
    for (const char* nome : {"FORNITOR.Dat", "FORNITOR.Da-"}) a[QLatin1String(nome)] = "fornitori";
    a[QStringLiteral("HL/due.hlt")] = "hl due";
    for (const char* nome : {"qoSys.dat", "qoSys.Da-"})
      a[QLatin1String(nome)] = "impostazioni 2\r\n";
    return a;
  }
  void ControllaNuovo(const std::map<QString, QByteArray>& albero) const {
    EXPECT_EQ(albero.count(QStringLiteral("0-Data.txt")), 1u);
    EXPECT_EQ(Differenze(SenzaDate(albero), Atteso()), "");
  }
  // What lies in the Backup folder: the backup folder alone, nothing beside it.
  static QStringList Accanto() {
    return QDir(DirBackup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QString d;
  std::map<QString, QByteArray> precedente;
};

// A full disk from each write of the run on (files written, folders made, second names given):
// the previous backup stays byte for byte, its date is not moved, the person is told, and
// nothing is left beside it. With room again the next run saves everything.
TEST_F(SalvataggioSicuroTest, DiscoPienoDaOgniScritturaLasciaLaCopiaPrecedente) {
  int punti = 0;
  for (int da = 1; da < 500; ++da) {
    SCOPED_TRACE(da);
    int scritture = 0;
    platform::ImpostaOsservatoreIO([&](platform::OperazioneIO op, const QString&) {
      if (op != platform::OperazioneIO::Scrittura && op != platform::OperazioneIO::Cartella &&
          op != platform::OperazioneIO::Collegamento)
        return 0;
      return ++scritture >= da ? ENOSPC : 0;
    });
    porta().messaggi.clear();
    UltimoErrore.clear();
    DataSalvataggio1 = Chiave(1, 12, 2026);
    const EsitoSalvataggioPeriodico esito = EseguiSalvataggioPeriodico(true);
    platform::ImpostaOsservatoreIO({});
    if (scritture < da) {  // every write of the run went through
      EXPECT_EQ(esito.salvate, 1);
      break;
    }
    ++punti;
    EXPECT_TRUE(esito.fallito);
    EXPECT_EQ(esito.salvate, 0);
    EXPECT_EQ(Differenze(Albero(d), precedente), "");
    EXPECT_EQ(DataSalvataggio1, Chiave(1, 12, 2026));
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi[0].testo.contains(TestoNonSiSalvaSu + d))
        << porta().messaggi[0].testo.toStdString();
    EXPECT_EQ(Accanto(), QStringList{QStringLiteral("Salva1")});
  }
  EXPECT_GE(punti, 15);
  RecordProperty("punti", punti);
  ControllaNuovo(Albero(d));
  EXPECT_EQ(DataSalvataggio1, Chiave(10, 12, 2026));
  EXPECT_EQ(Accanto(), QStringList{QStringLiteral("Salva1")});
}

// How the disk takes the new backup: beside the previous one, exchanging the two folders in one
// step; beside it, on a disk that cannot exchange folders; inside it, where the parent folder
// takes no folder (the root of a drive).
enum class ModoDisco { Scambio, SenzaScambio, Dentro };
void PrintTo(ModoDisco modo, std::ostream* os) {
  *os << (modo == ModoDisco::Scambio        ? "scambio"
          : modo == ModoDisco::SenzaScambio ? "senza scambio"
                                            : "dentro");
}

// The child: the run stopped dead (SIGKILL) just before its n-th change on the disk, on the
// program folder of its parent, with the disk of QO_SV_MODO.
// No temporary folder of its own: a child stopped dead would leave it behind.
TEST(SalvataggioFiglio, DISABLED_Esegui) {
  test::Porta();  // the scripted port, so that no message waits on a window
  ImpostaCartelleProgramma(qEnvironmentVariable("QO_SV_RADICE"));
  ImpostazioniProva();
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  DataSalvataggio1 = Chiave(1, 12, 2026);
  const int fermata = qEnvironmentVariableIntValue("QO_SV_UCCIDI");
  const auto modo = static_cast<ModoDisco>(qEnvironmentVariableIntValue("QO_SV_MODO"));
  const QString finale = DirBackup + QStringLiteral("/Salva1");
  const QString accanto = DirBackup + QStringLiteral("/.Salva1.qo-nuova");
  int n = 0;
  bool scambioRifiutato = false;
  platform::ImpostaOsservatoreIO([&](platform::OperazioneIO op, const QString& percorso) {
    if (++n == fermata) ::raise(SIGKILL);
    if (modo == ModoDisco::SenzaScambio && !scambioRifiutato &&
        op == platform::OperazioneIO::Rinomina && percorso == finale) {
      scambioRifiutato = true;  // the first rename onto the backup is the exchange
      return EINVAL;
    }
    if (modo == ModoDisco::Dentro && op == platform::OperazioneIO::Cartella && percorso == accanto)
      return EACCES;
    return 0;
  });
  EXPECT_EQ(EseguiSalvataggioPeriodico(true).salvate, 1);
}

class SalvataggioFermato : public SalvataggioSicuroTest,
                           public ::testing::WithParamInterface<ModoDisco> {
 protected:
  // A tree without the names of a backup being made inside it.
  static std::map<QString, QByteArray> Visibile(std::map<QString, QByteArray> albero) {
    for (auto it = albero.begin(); it != albero.end();)
      it = it->first.startsWith(QLatin1String(".qo-")) ? albero.erase(it) : std::next(it);
    return albero;
  }
};

// The run stopped before each of its changes on the disk, one child program per point: at the
// stop the backup folder holds the previous backup byte for byte or the whole new one (or the
// previous one waits whole under the name beside it, or between the folder and the subfolder
// where its entries are set aside while a replacement inside is under way); the next run puts
// it right and saves everything, leaving nothing beside or inside.
TEST_P(SalvataggioFermato, UnaFermataInOgniPuntoLasciaLaCopiaPrecedente) {
  const ModoDisco modo = GetParam();
  const QString prima = Percorso(QStringLiteral("Salva1-prima"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), d, prima}), 0);
  const QString daParte = DirBackup + QStringLiteral("/.Salva1.qo-precedente");
  test::ProcessiFigli figli;
  int punti = 0;
  bool completo = false;
  for (int n = 1; n < 300 && !completo; ++n) {
    SCOPED_TRACE(n);
    QProcess& figlio = figli.Avvia(QStringLiteral("SalvataggioFiglio.DISABLED_Esegui"),
                                   {{QStringLiteral("QO_SV_RADICE"), DirProgramma},
                                    {QStringLiteral("QO_SV_UCCIDI"), QString::number(n)},
                                    {QStringLiteral("QO_SV_MODO"), QString::number(int(modo))}});
    ASSERT_TRUE(figlio.waitForFinished(60000));
    if (figlio.exitStatus() == QProcess::NormalExit) {
      EXPECT_EQ(figlio.exitCode(), 0) << figlio.readAll().toStdString();
      completo = true;
    } else {
      ++punti;
    }
    if (!QFileInfo::exists(d)) {
      EXPECT_EQ(modo, ModoDisco::SenzaScambio);
      EXPECT_EQ(Differenze(Albero(daParte), precedente), "");
    } else if (QFileInfo::exists(d + QStringLiteral("/.qo-sostituzione"))) {
      // Each entry of the previous backup is in its place or set aside.
      EXPECT_EQ(modo, ModoDisco::Dentro);
      std::map<QString, QByteArray> ripristinabile;
      const auto inPosto = Albero(d);
      const auto aParte = Albero(d + QStringLiteral("/.qo-precedente"));
      for (const auto& [nome, dati] : precedente) {
        const QString primo = nome.section(u'/', 0, 0);
        bool spostato = false;
        for (const auto& [n2, x] : aParte) spostato = spostato || n2.section(u'/', 0, 0) == primo;
        if (spostato && aParte.count(nome)) ripristinabile[nome] = aParte.at(nome);
        if (!spostato && inPosto.count(nome)) ripristinabile[nome] = inPosto.at(nome);
      }
      EXPECT_EQ(Differenze(ripristinabile, precedente), "");
    } else {
      const auto ora = Visibile(Albero(d));
      if (ora != precedente) ControllaNuovo(ora);
    }
    if (completo) {
      EXPECT_EQ(Accanto(), QStringList{QStringLiteral("Salva1")});
      EXPECT_EQ(Differenze(Visibile(Albero(d)), Albero(d)), "");
      break;
    }
    porta().messaggi.clear();
    DataSalvataggio1 = Chiave(1, 12, 2026);
    EXPECT_EQ(EseguiSalvataggioPeriodico(true).salvate, 1);
    ControllaNuovo(Albero(d));
    EXPECT_EQ(Accanto(), QStringList{QStringLiteral("Salva1")});
    // Back to the previous backup for the next point.
    ASSERT_TRUE(QDir(d).removeRecursively());
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), prima, d}), 0);
  }
  EXPECT_TRUE(completo);
  EXPECT_GE(punti, 15);
  RecordProperty("punti", punti);
}

INSTANTIATE_TEST_SUITE_P(Casi, SalvataggioFermato,
                         ::testing::Values(ModoDisco::Scambio, ModoDisco::SenzaScambio,
                                           ModoDisco::Dentro),
                         [](const auto& info) {
                           switch (info.param) {
                             case ModoDisco::Scambio:
                               return std::string("ScambioDiCartelle");
                             case ModoDisco::SenzaScambio:
                               return std::string("SenzaScambioDiCartelle");
                             default:
                               return std::string("DentroLaCartella");
                           }
                         });

// --- The manual window.

TEST_F(SalvataggioTest, SalvataggioManualeInNuovaCartellaDatataERipristinoDelleImpostazioni) {
  File(QStringLiteral("A.Dat"), "a");
  File(QStringLiteral("Dati/d0/F1.jpg"), "foto");
  const QString radice = Percorso(QStringLiteral("chiavetta"));
  ASSERT_TRUE(QDir().mkpath(radice));
  DataSalvataggio1 = Chiave(1, 12, 2026);
  GiorniSalvataggio1 = 5;
  SalvataggioPeriodicoOk = false;  // the manual backup works with automatic backups off
  ASSERT_TRUE(SaveDatiSistema());  // the window reloads the settings from their file
  ScriviFile(DirDati + QStringLiteral("/NoSalvataggioPeriodico.txt"), "");
  porta().gestori[QStringLiteral("TFormSavPer")] = [&](QDialog& f) {
    EXPECT_FALSE(test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton2"))->isVisibleTo(&f));
    EXPECT_FALSE(test::Controllo<QLabel>(f, QStringLiteral("Label20"))->isVisibleTo(&f));
    test::Scrivi(f, QStringLiteral("Edit11"), radice);
    test::Clicca(f, QStringLiteral("RadioButton1"));
    test::Clicca(f, QStringLiteral("RadioGroup1_2"));
    EXPECT_TRUE(test::Controllo<QPushButton>(f, QStringLiteral("BitBtn1"))->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriSalvataggioDati();
  const QString nuova = radice + QStringLiteral("/Salvataggio Quillbright 13430 10-12-2026");
  EXPECT_EQ(Albero(nuova).at(QStringLiteral("A.Dat")), "a");
  EXPECT_EQ(Albero(nuova).at(QStringLiteral("Dati/d0/F1.jpg")), "foto");
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Salvataggio Dati terminato"));
  EXPECT_EQ(DataSalvataggio1, Chiave(10, 12, 2026));
  EXPECT_FALSE(SalvataggioPeriodicoOk);
  EXPECT_EQ(GiorniSalvataggio1, 5);
  EXPECT_EQ(CartellaSalvataggio1, QStringLiteral(".Salva1"));
  EXPECT_EQ(CartellaSalvataggioManuale, radice);
}

TEST_F(SalvataggioTest, SalvataggioManualeFallitoNonSiDiceTerminato) {
  File(QStringLiteral("A.Dat"), "a");
  DatiSalvataggioManuale dati;
  dati.cartella[0] = true;
  dati.percorso[0] = Percorso(QStringLiteral("manca/Copie"));
  EXPECT_FALSE(EseguiSalvataggioManuale(dati));
  const QStringList testi = porta().testiMostrati();
  EXPECT_FALSE(testi.contains(QStringLiteral("Salvataggio Dati terminato")));
  EXPECT_TRUE(testi.first().contains(QLatin1String("Non si riesce a salvare su: ")));
  EXPECT_EQ(CartellaSalvataggio1, QStringLiteral(".Salva1"));
  EXPECT_TRUE(SalvataggioPeriodicoOk);
}

// In network mode a manual backup tells the person which other stations are connected (their
// files may be copied half written), then copies all the same.
TEST_F(SalvataggioTest, SalvataggioManualeConAltrePostazioniAvvisa) {
  File(QStringLiteral("A.Dat"), "a");
  ModoRete = true;
  NumPostazione = 1;
  NumPostazioni = 9;
  PostazioneServer = true;
  NumTentativiRete = 1;
  ScalaAttesaTentativi = 0.01;
  ASSERT_TRUE(CreaRecMultiUt(1));
  {
    // Station 3 holds its slot in the slot file.
    QString slot;
    PercorsoArchivi(NomeInfoMu, slot);
    QFile f(platform::TrovaPercorso(slot));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(3 * 4));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(12345, b.data());
    ASSERT_EQ(f.write(b), 4);
  }
  const QString radice = Percorso(QStringLiteral("copie"));
  ASSERT_TRUE(QDir().mkpath(radice));
  DatiSalvataggioManuale dati;
  dati.cartella[0] = true;
  dati.percorso[0] = radice;
  EXPECT_TRUE(EseguiSalvataggioManuale(dati));
  const QStringList testi = porta().testiMostrati();
  ASSERT_FALSE(testi.isEmpty());
  EXPECT_TRUE(testi.first().contains(QStringLiteral("utenti collegati 3")))
      << testi.join('\n').toStdString();
  EXPECT_EQ(Albero(radice).at(QStringLiteral("A.Dat")), "a");
  ModoRete = false;
}

TEST_F(SalvataggioTest, ModoScambioPrendeLaCartellaDiScambio) {
  porta().gestori[QStringLiteral("TFormSavPer")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("RadioGroup2_1"));
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit11"))->text(),
              CartellaScambioProgrammi());
    EXPECT_TRUE(test::Controllo<QLabel>(f, QStringLiteral("Label1"))->text().contains(
        QLatin1String("scambio dei dati")));
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("RadioGroup1"))->isEnabled());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriSalvataggioDati();
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
