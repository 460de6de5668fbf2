/*
 * Checks the list of companies and what hangs on it: the choice at start, the stored parameters
 * and the folder made for a new company. A company is known by its place in the list, counted from
 * 0, and an empty folder name is filled in from that place, so a deleted entry has to leave a gap.
 * The tests write the list through its own writer or as raw lines, then compare the file's lines,
 * the entries read back and the globals set by the choice.
 */
#include "admin/company/company_choice_window.h"
#include "admin/company/company_list.h"
#include "admin/start_services.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace qo {
namespace {

using test::LeggiFile;
using test::Righe;
using test::ScriviFile;

class AziendeTest : public test::AmbienteTest {
 protected:
  // Entry 0 of the list uses ".Archivi", so the current folder is set to that name and the
  // matching folder made under DirDati, once the base set-up has prepared it.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
  }
};

// The empty second entry is kept, because the third company's folder ".Archivi_02" comes from its
// place 2; closing the gap would point it to another folder. The empty entry at the end has
// nothing after it and is dropped, so the count is 3.
TEST_F(AziendeTest, AziendaCancellataTieneIlSuoPosto) {
  ASSERT_TRUE(ScriviElencoAziende({{QStringLiteral("Alfa"), QString(), true},
                                   {},
                                   {QStringLiteral("Gamma"), QString(), true},
                                   {}}));
  const QList<QByteArray> r = Righe(LeggiFile(PercorsoFileSys(FileAziende)));
  ASSERT_EQ(r.size(), 1 + 3 * 24);
  EXPECT_EQ(r[0], "3");
  EXPECT_EQ(r[1], "Alfa");
  EXPECT_EQ(r[2], ".Archivi");
  // An active company has an empty line here; a company that is not active has "n".
  EXPECT_EQ(r[3], "");
  EXPECT_EQ(r[24], "ScNfilVx9Ukj");
  EXPECT_EQ(r[25], "");  // the deleted entry
  EXPECT_EQ(r[49], "Gamma");
  EXPECT_EQ(r[50], ".Archivi_02");
  const auto voci = LeggiElencoAziende();
  ASSERT_EQ(voci.size(), 3u);
  EXPECT_TRUE(voci[1].Vuota());
  QStringList attive, tutte, cartelle;
  // The active names leave the gap out, while the full list keeps it, so a position in one is not
  // a position in the other.
  CaricaElencoAziende(attive, tutte, cartelle);
  EXPECT_EQ(attive, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
  EXPECT_EQ(tutte.size(), 3);
}

TEST_F(AziendeTest, LetturaDifensiva) {
  // A later version's extra lines before the marker are skipped; "n" is not active.
  QStringList righe{QStringLiteral("2"), QStringLiteral("Alfa"), QString(), QStringLiteral("n"),
                    QStringLiteral("riga nuova"), QStringLiteral("ScNfilVx9Ukj"),
                    QStringLiteral("Beta"), QStringLiteral(".Beta"), QString(),
                    QStringLiteral("ScNfilVx9Ukj")};
  // Written by hand, not by the program's writer, which would not produce the extra line. The
  // second entry is read correctly only if the reader looks for the marker instead of counting
  // lines.
  ScriviFile(PercorsoFileSys(FileAziende), righe.join(QStringLiteral("\r\n")).toLatin1());
  const auto voci = LeggiElencoAziende();
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_FALSE(voci[0].attiva);
  EXPECT_EQ(voci[1].cartella, QStringLiteral(".Beta"));
  // A count that is not a number gives an empty list and one message that quotes the text found.
  ScriviFile(PercorsoFileSys(FileAziende), "due\r\n");
  EXPECT_TRUE(LeggiElencoAziende().empty());
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].endsWith(QLatin1String("Valore numerico errato (due)")));
  // No entry: the first heading line as the one company.
  RigheIntestazioneDitta[0] = QStringLiteral("Studio Delta");
  QStringList attive, tutte, cartelle;
  // The list file still holds the unreadable count at this point, so the one name must come from
  // the heading line.
  CaricaElencoAziende(attive, tutte, cartelle);
  EXPECT_EQ(attive, QStringList{QStringLiteral("Studio Delta")});
}

TEST_F(AziendeTest, DuplicatiEParametri) {
  // Names are compared without regard to case or outer blanks, so the first two clash, and the
  // empty entry is no duplicate. The message quotes the second name as it was typed, blanks
  // included.
  EXPECT_FALSE(ControllaAziendeDuplicate(
      {{QStringLiteral("Alfa"), {}}, {QStringLiteral(" ALFA "), {}}, {}}));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].endsWith(QLatin1String("Azienda duplicata \" ALFA \"")));
  ChiediAziendaAvvioOk = true;
  NumeroAzienda = 2;
  NomeAzienda = QStringLiteral("Gamma");
  StessaPersonalizzazioneOk = true;
  ASSERT_TRUE(SalvaParamAziende());
  // One value a line: a flag that is on is written as "1", the number and the name as they are.
  EXPECT_EQ(Righe(LeggiFile(PercorsoFileSys(FileParamAziende))),
            (QList<QByteArray>{"1", "2", "", "1", "Gamma", ""}));
  // The flag and the number are changed in memory first, so the true and the 2 expected below can
  // come only from the file just written.
  ChiediAziendaAvvioOk = false;
  NumeroAzienda = 0;
  EXPECT_TRUE(ChiediAziendaAvvio());
  EXPECT_EQ(NumeroAzienda, 2);
  EXPECT_EQ(NomeAzienda, QStringLiteral("Gamma"));
  EXPECT_TRUE(StessaPersonalizzazioneOk);
  EXPECT_FALSE(StessaIntestazioneOk);
}

TEST_F(AziendeTest, NuovaCartellaDalModello) {
  // The model folder from which a new company's folder is filled. It has "Xml" but neither
  // "DocPdf" nor "Pdf", so those two must be made by the call itself.
  const QString modello = DirDati + QStringLiteral("/Archivi2");
  ASSERT_TRUE(QDir().mkpath(modello + QStringLiteral("/Xml")));
  ScriviFile(modello + QStringLiteral("/CLIENTI.Dat"), "vuoto");
  ScriviFile(modello + QStringLiteral("/Xml/schema.xsl"), "xsl");
  RigheIntestazioneDitta[0] = QStringLiteral("Studio Alfa");
  RigheIntestazioneDitta[1] = QStringLiteral("Via Roma 1");
  // The new folder's company data start from the current ones: the name in the first heading line
  // is emptied and the second line goes over as it is.
  ASSERT_TRUE(SaveDatiAzienda());
  // An empty text means success. Number 3 becomes the two digits in "Archivi_03".
  EXPECT_EQ(CreaCartellaAzienda(3), QString());
  const QString nuova = DirDati + QStringLiteral("/Archivi_03");
  for (const char* sotto : {"DocPdf", "Pdf", "Xml"})
    EXPECT_TRUE(QFileInfo(nuova + QLatin1Char('/') + QLatin1String(sotto)).isDir()) << sotto;
  EXPECT_EQ(LeggiFile(nuova + QStringLiteral("/CLIENTI.Dat")), "vuoto");
  EXPECT_EQ(LeggiFile(nuova + QStringLiteral("/Xml/schema.xsl")), "xsl");
  const QList<QByteArray> dati = Righe(LeggiFile(nuova + QStringLiteral("/qoDatiAz.dat")));
  EXPECT_EQ(dati[0], "");
  EXPECT_EQ(dati[1], "Via Roma 1");
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Alfa"));  // in memory unchanged

  // A copy that fails leaves no folder, whole or half.
  ScriviFile(modello + QStringLiteral("/GRANDE.Dat"), QByteArray(50000, 'g'));
  QString errore;
  {
    // The model now holds a file of 50000 bytes against a limit of 10000, so the copy breaks off
    // partway.
    test::DiscoPieno pieno(10000);
    errore = CreaCartellaAzienda(4);
  }
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(DirDati + QStringLiteral("/Archivi_04")));
  // The folder under its working name must be gone as well as the final one, or the remains of a
  // failed copy would stay on disk.
  EXPECT_FALSE(QFileInfo::exists(DirDati + QStringLiteral("/Archivi_04.qo-incompleta")));
}

TEST_F(AziendeTest, SceltaDellAziendaDaElenco) {
  ASSERT_TRUE(ScriviElencoAziende({{QStringLiteral("Alfa"), QString(), true},
                                   {QStringLiteral("Beta"), QString(), false},
                                   {QStringLiteral("Gamma"), QString(), true}}));
  // The current folder belongs to the third company, which the window must therefore offer as
  // already selected.
  DirArchivi = QStringLiteral(".Archivi_02");
  porta().gestori[QStringLiteral("TFormMultAz")] = [](QDialog& f) {
    auto* lista = test::Controllo<QListWidget>(f, QStringLiteral("ListBox1"));
    EXPECT_EQ(lista->count(), 2);  // Beta is not active
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Gamma"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ScegliAzienda());
  // The chosen company is row 1 of the window, since the inactive one is left out, but its number
  // is its place in the full list, 2.
  EXPECT_EQ(NumeroAzienda, 2);
  EXPECT_EQ(NomeAzienda, QStringLiteral("Gamma"));
  EXPECT_EQ(CartellaAziendaScelta, QStringLiteral(".Archivi_02"));
}

}  // namespace
}  // namespace qo
