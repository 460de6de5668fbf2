/*
 * Checks the long description window, the print notes and the copying of a grid to the clipboard.
 * Window tests go through Apri, which registers a handler that plays the person's part and then
 * calls the function that opens the dialog. The window object stays available afterwards, so lines
 * can be read from it once the dialog has closed, and the notes buffer uses those same lines. The
 * option globals carry choices from one opening to the next, which is why the fixture resets them
 * before each of its tests.
 */
#include "foundation/windows/dialogs/long_description.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <functional>

namespace qo {
namespace {

using test::Controllo;

// Gives each test a known starting state: spreading locked, line breaks not locked, no remembered
// file and no print notes. A test that needs other options sets them before it calls Apri.
class DescrizioneLungaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    PrefissoFinestre = QStringLiteral("Q - ");
    MantieniDaccapoSempreOk = false;
    RipartisciSempreOk = true;
    MantieniDaccapoOk = false;
    RipartisciOk = false;
    FileDescrizioneLunga.clear();
    for (QString& nota : RigheNoteStampa) nota.clear();
  }
  void TearDown() override {
    // The window outlives the dialog call, so it is released here, before the base class takes its
    // environment down.
    LiberaDescrizioneLunga();
    AmbienteTest::TearDown();
  }

  // Opens the window on the text; the person works it with azione, then confirms or cancels.
  bool Apri(const QString& testo, int& lunghezza, bool forza, std::function<void(QDialog&)> azione,
            bool conferma = true) {
    // The handler is found by the dialog's class name and must be registered before the call
    // below. It captures by value because it is stored in the port and remains there after Apri
    // returns. A later Apri replaces it.
    porta().gestori[QStringLiteral("TFormFtDesc")] = [=](QDialog& d) {
      // An empty action is allowed; the dialog is then just confirmed or cancelled.
      if (azione) azione(d);
      test::Clicca(d, conferma ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    };
    return ModificaDescrizioneLunga(testo, lunghezza, forza);
  }

  static QCheckBox* Casella(QDialog& d, const char* nome) {
    return Controllo<QCheckBox>(d, QLatin1String(nome));
  }

  static QByteArray Leggi(const QString& percorso) {
    QByteArray dati;
    platform::LeggiFileIntero(percorso, dati);
    // The result is taken and dropped. A failed read shows up in the comparison of the bytes.
    platform::LeggiRisultatoIO();
    return dati;
  }
};

TEST_F(DescrizioneLungaTest, ApreIlTestoPerRigheERestituisceLaLunghezza) {
  int lunghezza = 40;
  const bool confermato =
      Apri(QStringLiteral("prima riga|seconda|"), lunghezza, false, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Inserisci descrizione lunga"));
        auto* memo = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"));
        // The bar separates lines, and the one at the end of the text does not add an empty third
        // line.
        EXPECT_EQ(static_cast<TFormFtDesc&>(d).Righe(),
                  QStringList({QStringLiteral("prima riga"), QStringLiteral("seconda")}));
        // The count includes one for each line's break: 10 + 1 for "prima riga" and 7 + 1 for
        // "seconda" make 19.
        EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label1"))->text(),
                  QStringLiteral("Linee 2   car. 19"));
        EXPECT_EQ(
            Controllo<QLabel>(d, QStringLiteral("Label1"))->toolTip(),
            QStringLiteral("Numero di Linee e di caratteri di cui è composto il testo digitato"));
        EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label2"))->text(),
                  QStringLiteral("Max lunghezza righe"));
        auto* spin = Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"));
        EXPECT_EQ(spin->value(), 40);
        EXPECT_EQ(Casella(d, "CheckBox1")->text(), QStringLiteral("Mantieni il ritorno daccapo"));
        EXPECT_EQ(Casella(d, "CheckBox2")->text(), QStringLiteral("Ripartisci"));
        EXPECT_EQ(Casella(d, "CheckBox3")->text(), QStringLiteral("blocca"));
        const char* pulsanti[][2] = {{"BitBtn1", "OK"},
                                     {"BitBtn2", "Annulla"},
                                     {"BitBtn3", "Leggi"},
                                     {"BitBtn4", "Salva"},
                                     {"BitBtn5", "Allinea"}};
        for (const auto& [nome, testo] : pulsanti)
          EXPECT_EQ(Controllo<QPushButton>(d, QLatin1String(nome))->text(), QLatin1String(testo));
        EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("BitBtn5"))->toolTip(),
                  QStringLiteral("Allinea l’intero testo giustificandolo"));
        EXPECT_EQ(Controllo<QToolButton>(d, QStringLiteral("SpeedButton1"))->toolTip(),
                  QStringLiteral("Copia il contenuto negli appunti di Windows"));
        EXPECT_EQ(Controllo<QToolButton>(d, QStringLiteral("SpeedButton2"))->toolTip(),
                  QStringLiteral("Incolla il contenuto negli appunti di Windows"));
        // The memo's text ends with a line break, so what is inserted at the end becomes a third
        // line instead of extending "seconda".
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("terza"));
        spin->setValue(35);
      });
  EXPECT_TRUE(confermato);
  // The length is an in-out argument: it fills the spin box on opening and takes its value back on
  // confirmation.
  EXPECT_EQ(lunghezza, 35);
  EXPECT_EQ(FinestraDescrizioneLunga()->Righe(),
            QStringList({QStringLiteral("prima riga"), QStringLiteral("seconda"),
                         QStringLiteral("terza")}));

  // A blank text opens an empty window; cancelling keeps the length.
  lunghezza = 40;
  EXPECT_FALSE(Apri(
      QStringLiteral("   "), lunghezza, false,
      [](QDialog& d) {
        EXPECT_TRUE(static_cast<TFormFtDesc&>(d).Righe().isEmpty());
        EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label1"))->text(),
                  QStringLiteral("Linee 0   car. 0"));
        // This value must be lost, because the dialog is cancelled below.
        Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->setValue(10);
      },
      false));
  EXPECT_EQ(lunghezza, 40);
}

TEST_F(DescrizioneLungaTest, ConLaForzaturaIlRitornoDaccapoEDecisoEIBloccatiRestano) {
  MantieniDaccapoSempreOk = false;
  RipartisciSempreOk = true;
  int lunghezza = 30;
  // Forcing overrides the locked choice of spreading for this opening: line breaks start ticked,
  // and spreading starts cleared and hidden.
  Apri(QStringLiteral("a"), lunghezza, true, [](QDialog& d) {
    EXPECT_TRUE(Casella(d, "CheckBox1")->isChecked());
    EXPECT_FALSE(Casella(d, "CheckBox2")->isChecked());
    EXPECT_TRUE(Casella(d, "CheckBox2")->isHidden());
    EXPECT_EQ(Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"))->lineWrapMode(),
              QPlainTextEdit::WidgetWidth);
    Casella(d, "CheckBox3")->setChecked(true);
  });
  // The choices in use follow the forced window, while the locked pair keeps its earlier values
  // even though "blocca" is ticked on confirming.
  EXPECT_TRUE(MantieniDaccapoOk);
  EXPECT_FALSE(RipartisciOk);
  EXPECT_FALSE(MantieniDaccapoSempreOk);
  EXPECT_TRUE(RipartisciSempreOk);
}

TEST_F(DescrizioneLungaTest, BloccaCompareSoloConUnaScelta) {
  MantieniDaccapoSempreOk = false;
  RipartisciSempreOk = false;
  int lunghezza = 30;
  Apri(QStringLiteral("a"), lunghezza, false, [](QDialog& d) {
    auto* blocca = Casella(d, "CheckBox3");
    EXPECT_TRUE(blocca->isHidden());
    EXPECT_FALSE(Casella(d, "CheckBox1")->isChecked());
    EXPECT_FALSE(Casella(d, "CheckBox2")->isChecked());
    EXPECT_EQ(Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"))->lineWrapMode(),
              QPlainTextEdit::NoWrap);
    // click() is used because it emits clicked() as a person's click does; setChecked() would emit
    // only toggled().
    Casella(d, "CheckBox2")->click();
    EXPECT_FALSE(blocca->isHidden());
    // Once shown it stays, also when the option is cleared again.
    Casella(d, "CheckBox2")->click();
    EXPECT_FALSE(blocca->isHidden());
    // "Mantieni il ritorno daccapo" hides "Ripartisci".
    Casella(d, "CheckBox1")->click();
    EXPECT_TRUE(Casella(d, "CheckBox2")->isHidden());
    Casella(d, "CheckBox1")->click();
    EXPECT_FALSE(Casella(d, "CheckBox2")->isHidden());
    blocca->setChecked(true);
  });
  // "blocca" ticked with both options off stores both locked values off.
  EXPECT_FALSE(MantieniDaccapoSempreOk);
  EXPECT_FALSE(RipartisciSempreOk);
  // Reopening shows that the stored pair is read again: with nothing locked, "blocca" is hidden
  // once more.
  Apri(QStringLiteral("a"), lunghezza, false,
       [](QDialog& d) { EXPECT_TRUE(Casella(d, "CheckBox3")->isHidden()); });
}

TEST_F(DescrizioneLungaTest, RipartisciNascostoNonConta) {
  MantieniDaccapoSempreOk = false;
  RipartisciSempreOk = true;
  int lunghezza = 30;
  Apri(QStringLiteral("a"), lunghezza, false, [](QDialog& d) {
    EXPECT_TRUE(Casella(d, "CheckBox2")->isChecked());
    auto* blocca = Casella(d, "CheckBox3");
    EXPECT_TRUE(blocca->isChecked());
    EXPECT_FALSE(blocca->isHidden());
    // Ticking line breaks hides the spreading box. On confirmation the hidden box counts as off,
    // and since "blocca" is still ticked, the locked pair changes from spreading to line breaks as
    // well.
    Casella(d, "CheckBox1")->click();
  });
  EXPECT_TRUE(MantieniDaccapoOk);
  EXPECT_FALSE(RipartisciOk);
  EXPECT_TRUE(MantieniDaccapoSempreOk);
  EXPECT_FALSE(RipartisciSempreOk);
}

TEST_F(DescrizioneLungaTest, AllineaUnisceTutteLeRighe) {
  int lunghezza = 30;
  Apri(QStringLiteral("  uno   due |tre|   |quattro"), lunghezza, false,
       [](QDialog& d) { test::Clicca(d, QStringLiteral("BitBtn5")); });
  // Each line is trimmed, its inner blanks are reduced to one, and a space is added after it. The
  // blank third line therefore leaves only its space, which gives two spaces before "quattro", and
  // the last line leaves one at the end.
  EXPECT_EQ(FinestraDescrizioneLunga()->Righe(),
            QStringList{QStringLiteral("uno due tre  quattro ")});
}

TEST_F(DescrizioneLungaTest, LeggiESalvaUnFileDiTesto) {
  const QString sorgente = DirScambio + QStringLiteral("/nota.txt");
  ASSERT_TRUE(
      platform::SalvaRigheTesto(sorgente, {QStringLiteral("da file"), QStringLiteral("è qui")}));
  // The chosen files are used in order: the first answers "Leggi", the second answers "Salva". The
  // second has no extension, so the test also shows that ".txt" is added to it.
  porta().fileScelti = {sorgente, DirScambio + QStringLiteral("/copia")};
  int lunghezza = 30;
  Apri(QString(), lunghezza, false, [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(static_cast<TFormFtDesc&>(d).Righe(),
              QStringList({QStringLiteral("da file"), QStringLiteral("è qui")}));
    test::Clicca(d, QStringLiteral("BitBtn4"));
  });
  // Comparing whole files also checks that the accented letter is written with the same bytes it
  // was read from.
  EXPECT_EQ(Leggi(DirScambio + QStringLiteral("/copia.txt")), Leggi(sorgente));
  // The remembered name is the one finally written, extension included.
  EXPECT_EQ(FileDescrizioneLunga, DirScambio + QStringLiteral("/copia.txt"));
}

TEST_F(DescrizioneLungaTest, CopiaEIncollaConGliAppunti) {
  int lunghezza = 30;
  Apri(QStringLiteral("uno|due"), lunghezza, false, [](QDialog& d) {
    test::Clicca(d, QStringLiteral("SpeedButton1"));
    // Each line is copied with a break after it, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("uno\ndue\n"));
    // Different text is put on the clipboard so that the paste cannot be mistaken for the window's
    // own copy. Pasting replaces the whole text, since "uno" and "due" are gone.
    QApplication::clipboard()->setText(QStringLiteral("incollato"));
    test::Clicca(d, QStringLiteral("SpeedButton2"));
    EXPECT_EQ(static_cast<TFormFtDesc&>(d).Righe(), QStringList{QStringLiteral("incollato")});
  });
}

TEST_F(DescrizioneLungaTest, NoteDiStampa) {
  SalvaNoteStampa(2);
  // With no notes the file holds only blank lines: two for an argument of 2, and still one for 0.
  EXPECT_EQ(Leggi(DirTmp + QStringLiteral("/Note1StGraf.tmp")), QByteArray("\r\n\r\n"));
  SalvaNoteStampa(0);
  EXPECT_EQ(Leggi(DirTmp + QStringLiteral("/Note1StGraf.tmp")), QByteArray("\r\n"));
  // Filled notes are written one after the other in index order. The gap between 1 and 6 leaves no
  // blank lines, and a note made only of spaces is skipped like an empty one.
  RigheNoteStampa[1] = QStringLiteral("Nota due");
  RigheNoteStampa[6] = QStringLiteral("Nota sette");
  RigheNoteStampa[3] = QStringLiteral("   ");
  SalvaNoteStampa(1);
  EXPECT_EQ(Leggi(DirTmp + QStringLiteral("/Note1StGraf.tmp")),
            QByteArray("\r\nNota due\r\nNota sette\r\n"));
}

TEST_F(DescrizioneLungaTest, IlBufferDelleNote) {
  SvuotaNoteStampa();
  AggiungiNoteStampa(QStringLiteral("Totali:|a|b"));
  // An empty text still adds a line, unlike an empty print note, so the buffer ends up with five
  // lines.
  AggiungiNoteStampa(QString());
  AggiungiNoteStampa(QStringLiteral("fine"));
  SalvaNoteStGraf('2');
  EXPECT_EQ(Leggi(PercorsoNoteStGraf(QChar('2'))), QByteArray("Totali:\r\na\r\nb\r\n\r\nfine\r\n"));
  // The buffer is emptied first, so the lines found after loading can only come from the file.
  SvuotaNoteStampa();
  CaricaNoteStGraf('2');
  EXPECT_EQ(FinestraDescrizioneLunga()->Righe(),
            QStringList({QStringLiteral("Totali:"), QStringLiteral("a"), QStringLiteral("b"),
                         QString(), QStringLiteral("fine")}));
  CaricaNoteStGraf('9');  // missing: the buffer empties
  EXPECT_TRUE(FinestraDescrizioneLunga()->Righe().isEmpty());
  // Saving the empty buffer reads back as no bytes at all, not as a single line break.
  SalvaNoteStGraf('9');
  EXPECT_EQ(Leggi(PercorsoNoteStGraf(QChar('9'))), QByteArray());
}

// The print notes on a full disk: the file keeps what it held and the person is told.
TEST_F(DescrizioneLungaTest, NoteNonSalvateSuDiscoPienoLoDice) {
  // A first save that succeeds gives the file a known content to compare with after the failed
  // one.
  ASSERT_TRUE(SalvaNoteStampa(0));
  const QString percorso = PercorsoNoteStGraf(QChar('1'));
  const QByteArray prima = Leggi(percorso);
  RigheNoteStampa[1] = QStringLiteral("Una nota che non entra in un disco pieno");
  {
    // The inner block limits the full disk to this one save, so the reading that follows runs
    // under normal conditions.
    test::DiscoPieno pieno(8);
    EXPECT_FALSE(SalvaNoteStampa(0));
  }
  EXPECT_EQ(Leggi(percorso), prima);
  // The failure is told exactly once, and the message names the file.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Errore: Impossibile salvare il file ")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Note1StGraf.tmp")));
}

TEST_F(DescrizioneLungaTest, CopiaGrigliaNegliAppunti) {
  platform::Griglia griglia(nullptr, "StringGrid1", 4, 4);
  const char* celle[4][4] = {{"Codice", "Importo", "Segni", "Note"},
                             {"A1", "1.234,50", "-", "x y"},
                             {"B2", " 12,00", "--", "1.000"},
                             {"C3", "", "-", "2,5"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      griglia.ImpostaCella(c, r, QString::fromUtf8(celle[r][c]));
  QListWidget colonne;
  for (int c = 0; c < 4; ++c) {
    auto* voce = new QListWidgetItem(QString::number(c), &colonne);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // Column 0 is unticked, so "Codice" and its values must be missing from every copy below.
    voce->setCheckState(c == 0 ? Qt::Unchecked : Qt::Checked);
  }
  struct Caso {
    const char* nome;
    int modo;
    int primaRiga;
    const char* atteso;
  };
  // Mode 2 turns "1.234,50" into "1234.50": no thousands separator, a point for decimals. Mode 1
  // gives "1234,50", keeping the comma, and mode 0 copies the cell as it stands. Modes 1 and 2
  // also drop the leading blank of " 12,00". In the last column "1.000" and "2,5" stay unchanged
  // in all three modes. Starting from row 0 includes the titles.
  const Caso casi[] = {
      {"modo 2", 2, 0, "Importo\tSegni\tNote\n1234.50\t-\tx y\n12.00\t--\t1.000\n\t-\t2,5\n"},
      {"modo 1", 1, 1, "1234,50\t-\tx y\n12,00\t--\t1.000\n\t-\t2,5\n"},
      {"modo 0", 0, 1, "1.234,50\t-\tx y\n 12,00\t--\t1.000\n\t-\t2,5\n"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // Messages pile up in the port, so they are cleared to let each case expect exactly one.
    porta().messaggi.clear();
    CopiaGrigliaAppunti(griglia, colonne, caso.modo, caso.primaRiga);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(caso.atteso));
    EXPECT_EQ(porta().testiMostrati(),
              QStringList{QStringLiteral("Tabella copiata negli appunti di Windows")});
  }
  // Without the last column no row ends with its cell.
  colonne.item(3)->setCheckState(Qt::Unchecked);
  CopiaGrigliaAppunti(griglia, colonne, 0, 3);
  // The other columns still write their tab, so the row now ends with a tab before the line break.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\t-\t\n"));
}

// The opening choices on values: forced, then each pair of locked values.
TEST(ScelteInizialiDescrizioneLunga, DalleScelteBloccateEDallaForzatura) {
  struct Caso {
    const char* nome;
    bool forza, daccapoSempre, ripartisciSempre;
    bool daccapo, ripartisci, blocca;
  };
  // Line breaks start on when forced or locked. Spreading starts on only when it is locked and
  // line breaks are off. "blocca" starts on when either option is locked, whether or not the
  // opening is forced.
  const Caso casi[] = {
      {"nothing locked", false, false, false, false, false, false},
      {"line breaks locked", false, true, false, true, false, true},
      {"spreading locked", false, false, true, false, true, true},
      {"both locked: the line breaks win", false, true, true, true, false, true},
      {"forced, nothing locked", true, false, false, true, false, false},
      {"forced, spreading locked: not spread, still locked", true, false, true, true, false, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ScelteDescrizioneLunga s =
        ScelteInizialiDescrizioneLunga(c.forza, c.daccapoSempre, c.ripartisciSempre, 57);
    EXPECT_EQ(s.daccapo, c.daccapo);
    EXPECT_EQ(s.ripartisci, c.ripartisci);
    EXPECT_EQ(s.blocca, c.blocca);
    // The length passes through unchanged in every case.
    EXPECT_EQ(s.lunghezza, 57);
  }
}

}  // namespace
}  // namespace qo
