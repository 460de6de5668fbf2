// A start on an installation whose settings or options files are damaged: whatever is
// damaged, the person sees one message that says in words what was damaged, what was done
// and what to do, and that names no internal file and no command the program lacks.

#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_options.h"
#include "shell/program_data_fixture.h"
#include "support/file_helpers.h"

#include <functional>
#include <vector>

namespace qo {
namespace {

class AvvioConFileDanneggiatiTest : public test::DatiProgrammaTest {
 protected:
  void SetUp() override {
    DatiProgrammaTest::SetUp();
    // An installation that has run: its settings and options files and its marker.
    IniziaDatiProgr();
    ASSERT_FALSE(ProgrammaDaChiudere);
    ASSERT_TRUE(SaveUltima());
    ASSERT_TRUE(SaveMulti());
    ASSERT_TRUE(SaveDatiSistema());
    for (RecArchivio* a : {ArchivioClienti, ArchivioFornitori, ArchivioArticoli, ArchivioContatti})
      ASSERT_TRUE(SalvaDatiArchivio(a));
    test::ScriviFile(PercorsoFileDati(FileMarcaInstallazione), "T:15/06/2025\r\n");
    StatoMarcaInstallazione = 0;
    porta().messaggi.clear();
  }
  void TearDown() override {
    // The next test of the same process starts without this installation's marker answer
    // and registries.
    StatoMarcaInstallazione = 0;
    for (RecArchivio** r :
         {&ArchivioClienti, &ArchivioFornitori, &ArchivioArticoli, &ArchivioContatti})
      LiberaRecArchivio(*r);
    DatiProgrammaTest::TearDown();
  }
};

struct FileDaDanneggiare {
  std::function<QString()> percorso;
  const char* parole;            // what the message must say it held
  bool primeRigheTesti = false;  // its first lines hold texts: text there is no damage
};

std::vector<FileDaDanneggiare> FileImpostazioni() {
  return {
      {[] { return PercorsoFileSys(FileSistema); },
       "le impostazioni di sistema di questa postazione"},
      {[] { return PercorsoFileSys(FileUltima); }, "le scelte ricordate dalle finestre"},
      {[] { return PercorsoFileDati(FileDirSistema); }, "le cartelle dei dati", true},
      {[] { return PercorsoFileMulti(); }, "le impostazioni comuni dell'attività", true},
      {[] { return PercorsoFileSysMulti(); },
       "le impostazioni di sistema comuni a tutte le postazioni"},
      {[] { return PercorsoDatiArchMono(ArchivioClienti); },
       "le opzioni dell'archivio Clienti su questa postazione"},
      {[] { return PercorsoDatiArchMono(ArchivioFornitori); },
       "le opzioni dell'archivio Fornitori su questa postazione"},
      {[] { return PercorsoDatiArchMono(ArchivioArticoli); },
       "le opzioni dell'archivio Articoli su questa postazione"},
      {[] { return PercorsoDatiArchMono(ArchivioContatti); },
       "le opzioni dell'archivio Contatti su questa postazione"},
      {[] { return PercorsoDatiArchMulti(ArchivioFornitori); },
       "le opzioni dell'archivio Fornitori:"},
  };
}

struct CasoDanneggiato {
  const char* nome;
  std::vector<int> danneggiati;  // indices in FileImpostazioni
  QByteArray contenuto;          // what each damaged file holds
};

TEST_F(AvvioConFileDanneggiatiTest, OneMessageListsWhatWasDamaged) {
  const std::vector<FileDaDanneggiare> file = FileImpostazioni();
  const QByteArray binario("\x00\x01garbage\xff\x00", 11);
  std::vector<CasoDanneggiato> casi;
  for (int i = 0; i < static_cast<int>(file.size()); ++i)
    casi.push_back({file[i].parole, {i}, binario});
  std::vector<int> tutti;
  for (int i = 0; i < static_cast<int>(file.size()); ++i) tutti.push_back(i);
  casi.push_back({"tutti i file insieme", tutti, binario});
  // Text where numbers belong.
  std::vector<int> numerici;
  for (int i : tutti)
    if (!file[i].primeRigheTesti) numerici.push_back(i);
  casi.push_back({"numeri illeggibili", numerici, "abc\r\nzz\r\n"});

  for (const CasoDanneggiato& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case starts from sound files.
    ASSERT_TRUE(SaveUltima());
    ASSERT_TRUE(SaveMulti());
    ASSERT_TRUE(SaveDatiSistema());
    for (RecArchivio* a : {ArchivioClienti, ArchivioFornitori, ArchivioArticoli, ArchivioContatti})
      ASSERT_TRUE(SalvaDatiArchivio(a));
    std::vector<QString> percorsi;
    for (int i : c.danneggiati) percorsi.push_back(file[i].percorso());
    for (const QString& p : percorsi) test::ScriviFile(p, c.contenuto);
    porta().messaggi.clear();
    UltimoErrore.clear();

    IniziaDatiProgr();

    const QStringList mostrati = porta().testiMostrati();
    ASSERT_EQ(mostrati.size(), 1) << mostrati.join("\n---\n").toStdString();
    const QString& testo = mostrati.front();
    for (int i : c.danneggiati)
      EXPECT_TRUE(testo.contains(QString::fromUtf8(file[i].parole))) << file[i].parole << "\n"
                                                                     << testo.toStdString();
    EXPECT_EQ(testo.count(QStringLiteral("\n- ")), static_cast<int>(c.danneggiati.size()))
        << testo.toStdString();
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Attenzione: "))) << testo.toStdString();
    // A warning looks like one: the window takes the error icon for a text naming errors.
    EXPECT_EQ(porta().messaggi.front().icona, QStringLiteral("Image_fr"));
    // What was done: the defaults, or the values of the file's safety copy.
    EXPECT_TRUE(testo.contains(QStringLiteral("sono stati usati i valori predefiniti")) ||
                testo.contains(QStringLiteral("ripresi i valori della sua copia di sicurezza")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Cosa fare: "))) << testo.toStdString();
    // No internal file names, and no command the program does not have.
    for (const char* vietato : {".dat", ".Dat", ".DAT", "Importa"})
      EXPECT_FALSE(testo.contains(QString::fromUtf8(vietato))) << vietato << "\n"
                                                               << testo.toStdString();
    // The debug log names the files, for whoever looks into it.
    const QString log = platform::DaWindows1252(test::LeggiFile(PercorsoFileSys(FileErrDebug)));
    for (const QString& p : percorsi)
      EXPECT_TRUE(log.contains(QStringLiteral("File danneggiato ") + p)) << p.toStdString();
  }
}

TEST_F(AvvioConFileDanneggiatiTest, SoundFilesShowNothing) {
  IniziaDatiProgr();
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo
