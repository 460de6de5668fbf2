// The notes of registry records: the files "Note_<nnn>.key" and "Note_<nnn>.rec" block by
// block, chains reused and extended, the key entries, the summary of the notes and the notes
// window with its warning mode.

#include "registry/notes/record_notes.h"

#include "registry/notes/record_notes_window.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

class NoteRecord : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    archivio_.NUMARCH = 1;
    archivio_.TipoArc7 = AClienti7;
    archivio_.DAT.TpVisMessNote = 1;
  }

  QString Key() const { return DirArchivi + QStringLiteral("/Note_001.key"); }
  QString Rec() const { return DirArchivi + QStringLiteral("/Note_001.rec"); }
  static QByteArray Leggi(const QString& percorso) {
    QByteArray dati;
    EXPECT_TRUE(platform::LeggiFileIntero(percorso, dati)) << percorso.toStdString();
    return dati;
  }
  static QByteArray Intero32(qint32 n) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(n, b.data());
    return b;
  }
  // A block as the file layout gives it: next block, end-of-line mark, length, 42 bytes of
  // piece, two trailing bytes.
  static QByteArray Blocco(qint32 successivo, bool fine, const QByteArray& pezzo) {
    QByteArray b = Intero32(successivo);
    b.append(char(fine ? 1 : 0));
    b.append(char(pezzo.size()));
    b.append(pezzo);
    b.append(QByteArray(42 - pezzo.size(), '\0'));
    b.append(QByteArray(2, '\0'));
    return b;
  }
  static QByteArray BloccoFile(const QByteArray& rec, int n) { return rec.mid(n * 50, 50); }
  bool Salva(int codice, const QStringList& righe) {
    QString riassunto;
    return SalvaNoteRecord(codice, &archivio_, righe, riassunto);
  }

  RecArchivio archivio_;
};

// The file names come from the archive's number in three digits; block 0 is all zeros.
TEST_F(NoteRecord, TheFilesOfTheArchiveAndTheirBlocks) {
  ASSERT_TRUE(Salva(3, {QStringLiteral("Cliente moroso")}));
  EXPECT_EQ(NomeFileNote(QStringLiteral("key")), Key());
  const QByteArray rec = Leggi(Rec());
  ASSERT_EQ(rec.size(), 100);
  EXPECT_EQ(BloccoFile(rec, 0), QByteArray(50, '\0'));
  EXPECT_EQ(BloccoFile(rec, 1), Blocco(99999999, true, "Cliente moroso"));
  // The key file is four entries long: codes 0 to 2 have no notes, code 3 starts at block 1.
  EXPECT_EQ(Leggi(Key()),
            Intero32(99999999) + Intero32(99999999) + Intero32(99999999) + Intero32(1));
  EXPECT_EQ(LeggiNoteRecord(3, &archivio_), QStringList{QStringLiteral("Cliente moroso")});
}

// Lines are cut into pieces of 42 characters; only the last piece carries the end-of-line
// mark; an empty line takes one block of length 0.
TEST_F(NoteRecord, LinesAreCutIntoPiecesOfFortyTwoCharacters) {
  const QByteArray q42(42, 'a');
  const QByteArray q43 = QByteArray(42, 'b') + "c";
  ASSERT_TRUE(Salva(1, {QString::fromLatin1(q42), QString(), QString::fromLatin1(q43)}));
  const QByteArray rec = Leggi(Rec());
  ASSERT_EQ(rec.size(), 5 * 50);
  EXPECT_EQ(BloccoFile(rec, 1), Blocco(2, true, q42));
  EXPECT_EQ(BloccoFile(rec, 2), Blocco(3, true, QByteArray()));
  EXPECT_EQ(BloccoFile(rec, 3), Blocco(4, false, QByteArray(42, 'b')));
  EXPECT_EQ(BloccoFile(rec, 4), Blocco(99999999, true, "c"));
  EXPECT_EQ(LeggiNoteRecord(1, &archivio_),
            (QStringList{QString::fromLatin1(q42), QString(), QString::fromLatin1(q43)}));
  // Characters are single bytes of Windows-1252.
  ASSERT_TRUE(Salva(2, {QStringLiteral("Però €")}));
  EXPECT_EQ(BloccoFile(Leggi(Rec()), 5), Blocco(99999999, true, "Per\xf2 \x80"));
  EXPECT_EQ(LeggiNoteRecord(2, &archivio_), QStringList{QStringLiteral("Però €")});
}

// A shorter text reuses the first blocks of the chain and ends it; a longer one reuses the
// whole chain and appends the rest, linked from the old last block. Saves that reuse the chain
// leave the key file as it was.
TEST_F(NoteRecord, ChainsAreReusedAndExtended) {
  ASSERT_TRUE(Salva(1, {QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")}));
  ASSERT_TRUE(Salva(2, {QStringLiteral("altro")}));  // block 4
  const QByteArray chiave = Leggi(Key());

  ASSERT_TRUE(Salva(1, {QStringLiteral("UNO")}));
  QByteArray rec = Leggi(Rec());
  ASSERT_EQ(rec.size(), 5 * 50);
  EXPECT_EQ(BloccoFile(rec, 1), Blocco(99999999, true, "UNO"));
  EXPECT_EQ(BloccoFile(rec, 2), Blocco(3, true, "due"));  // unreachable, left as it was
  EXPECT_EQ(LeggiNoteRecord(1, &archivio_), QStringList{QStringLiteral("UNO")});
  EXPECT_EQ(Leggi(Key()), chiave);

  ASSERT_TRUE(Salva(1, {QStringLiteral("a"), QStringLiteral("b")}));
  rec = Leggi(Rec());
  ASSERT_EQ(rec.size(), 6 * 50);
  EXPECT_EQ(BloccoFile(rec, 1), Blocco(5, true, "a"));
  EXPECT_EQ(BloccoFile(rec, 5), Blocco(99999999, true, "b"));
  EXPECT_EQ(LeggiNoteRecord(1, &archivio_),
            (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(LeggiNoteRecord(2, &archivio_), QStringList{QStringLiteral("altro")});
  EXPECT_EQ(Leggi(Key()), chiave);
}

// Records without notes: no key file, an entry of 99999999, a code beyond the file's end.
TEST_F(NoteRecord, ARecordWithoutNotesOpensEmpty) {
  QTextEdit testo;
  testo.setPlainText(QStringLiteral("resto"));
  CaricaNoteRecord(1, &archivio_, testo);
  EXPECT_TRUE(testo.toPlainText().isEmpty());
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);  // the key file is not there
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("File [") + Key() +
                                                       QStringLiteral("] non trovato")));
  test::Porta().messaggi.clear();
  ASSERT_TRUE(ScriviPrimoBloccoNote(5, 99999999));
  EXPECT_EQ(Leggi(Key()).size(), 6 * 4);
  for (int codice : {0, 4, 5, 6, 1000, -1}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(LeggiPrimoBloccoNote(codice), 99999999);
    EXPECT_TRUE(LeggiNoteRecord(codice, &archivio_).isEmpty());
  }
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

// An entry that lies 7,200,000 entries or more beyond the end of the key file is refused: the
// save fails and the notes are not reachable.
TEST_F(NoteRecord, AKeyEntryFarBeyondTheEndIsRefused) {
  EXPECT_FALSE(Salva(7200000, {QStringLiteral("lontano")}));
  EXPECT_TRUE(test::Porta().testiMostrati().join('\n').contains(
      QStringLiteral("Codice interno fuori intervallo")));
  EXPECT_EQ(Leggi(Key()).size(), 0);
  EXPECT_TRUE(LeggiNoteRecord(7200000, &archivio_).isEmpty());
}

// An emptied text leaves the record without notes: the old ones do not come back.
TEST_F(NoteRecord, AnEmptiedTextLeavesNoNotes) {
  ASSERT_TRUE(Salva(2, {QStringLiteral("da togliere")}));
  QString riassunto;
  ASSERT_TRUE(SalvaNoteRecord(2, &archivio_, {}, riassunto));
  EXPECT_EQ(riassunto, QStringLiteral("§"));
  EXPECT_TRUE(LeggiNoteRecord(2, &archivio_).isEmpty());
  EXPECT_EQ(LeggiPrimoBloccoNote(2), 99999999);
}

// A damaged chain that comes back on itself ends at the first block seen twice; a save over it
// does not follow the loop either.
TEST_F(NoteRecord, AChainThatLoopsEnds) {
  ASSERT_TRUE(Salva(1, {QStringLiteral("primo"), QStringLiteral("secondo")}));
  QByteArray rec = Leggi(Rec());
  rec.replace(2 * 50, 50, Blocco(1, true, "secondo"));
  ASSERT_TRUE(platform::SalvaFileIntero(Rec(), rec));
  EXPECT_EQ(LeggiNoteRecord(1, &archivio_),
            (QStringList{QStringLiteral("primo"), QStringLiteral("secondo")}));
  ASSERT_TRUE(Salva(1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_EQ(LeggiNoteRecord(1, &archivio_),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// The summary, by the archive's way of showing the warning.
TEST_F(NoteRecord, TheSummaryOfTheNotes) {
  const QStringList moroso = {QStringLiteral("Cliente moroso"),
                              QStringLiteral("#T pagamento anticipato")};
  EXPECT_EQ(RiassuntoRigheNote(moroso, 1),
            QStringLiteral("§ Cliente moroso #T pagamento anticipato"));
  EXPECT_EQ(RiassuntoRigheNote(moroso, 2), QStringLiteral("§ #T pagamento anticipato"));
  const QStringList tre = {QString(), QStringLiteral("  seconda "), QStringLiteral("terza")};
  EXPECT_EQ(RiassuntoRigheNote(tre, 2), QStringLiteral("§  seconda"));
  // Lines are added until the summary reaches 100 characters, the last one beyond it.
  const QString sessanta(60, QLatin1Char('x'));
  EXPECT_EQ(RiassuntoRigheNote({sessanta, sessanta, QStringLiteral("ultima")}, 1),
            QStringLiteral("§ ") + sessanta + QLatin1Char(' ') + sessanta);
  EXPECT_EQ(RiassuntoRigheNote({}, 1), QStringLiteral("§"));
  EXPECT_TRUE(AvvisoNoteAbilitato(QLatin1Char('F'), QStringLiteral("§ #t tutti")));
  EXPECT_TRUE(AvvisoNoteAbilitato(QLatin1Char('F'), QStringLiteral("§ #f solo fatture")));
  EXPECT_FALSE(AvvisoNoteAbilitato(QLatin1Char('D'), QStringLiteral("§ #F solo fatture")));
}

// The window: edited notes saved with OK give the new summary; the warning mode shows only the
// text of the tags, by the archive's option.
TEST_F(NoteRecord, TheNotesWindowSavesAndWarns) {
  ASSERT_TRUE(Salva(4, {QStringLiteral("Cliente moroso")}));
  test::Porta().messaggi.clear();
  test::Porta().gestori[QStringLiteral("FormArNote")] = [](QDialog& d) {
    auto& f = static_cast<TFormArNote&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Note di : Rossi Srl")));
    EXPECT_EQ(f.RichEdit1->toPlainText(), QStringLiteral("Cliente moroso"));
    EXPECT_FALSE(f.Label_Avviso1->isVisible());
    f.RichEdit1->append(QStringLiteral("#T pagamento anticipato"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" [Modificato]")));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  QString nuovo;
  ASSERT_TRUE(MostraNoteAnagrafica(QStringLiteral("Rossi Srl"), QStringLiteral("§ Cliente moroso"),
                                   QString(), false, 0, 4, &archivio_, nuovo));
  EXPECT_EQ(nuovo, QStringLiteral("§ Cliente moroso #T pagamento anticipato"));
  EXPECT_EQ(RiassuntoNote, nuovo);
  EXPECT_EQ(
      LeggiNoteRecord(4, &archivio_),
      (QStringList{QStringLiteral("Cliente moroso"), QStringLiteral("#T pagamento anticipato")}));

  // As a warning shown as a plain message: only the text after the tag.
  archivio_.DAT.TpVisMessNote = 2;
  EXPECT_FALSE(MostraNoteAnagrafica(QStringLiteral("Rossi Srl"), nuovo, QString(), true, 0, 4,
                                    &archivio_, nuovo));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_EQ(test::Porta().messaggi[0].testo, QStringLiteral("ATTENZIONE!  pagamento anticipato"));
  // None with the option 0; the read-only window with 1.
  test::Porta().messaggi.clear();
  archivio_.DAT.TpVisMessNote = 0;
  EXPECT_FALSE(MostraNoteAnagrafica(QString(), nuovo, QString(), true, 0, 4, &archivio_, nuovo));
  EXPECT_TRUE(test::Porta().messaggi.empty());
  archivio_.DAT.TpVisMessNote = 1;
  bool mostrata = false;
  test::Porta().gestori[QStringLiteral("FormArNote")] = [&mostrata](QDialog& d) {
    auto& f = static_cast<TFormArNote&>(d);
    mostrata = true;
    EXPECT_TRUE(f.RichEdit1->isReadOnly());
    EXPECT_TRUE(f.Label_Avviso1->isVisible());
    EXPECT_TRUE(f.BitBtn_OK->isHidden());
    EXPECT_EQ(f.BitBtn_Annulla->text(), QStringLiteral("Chiudi"));
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  EXPECT_FALSE(MostraNoteAnagrafica(QString(), nuovo, QString(), true, 0, 4, &archivio_, nuovo));
  EXPECT_TRUE(mostrata);
}

// Closing edited notes asks "Salvare le modifiche": Annulla keeps the window with its text, No
// closes without saving.
TEST_F(NoteRecord, ClosingEditedNotesAsks) {
  ASSERT_TRUE(Salva(4, {QStringLiteral("prima")}));
  test::Porta().gestori[QStringLiteral("FormArNote")] = [](QDialog& d) {
    auto& f = static_cast<TFormArNote&>(d);
    f.RichEdit1->setPlainText(QStringLiteral("dopo"));
    test::Porta().Rispondi(0);
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.RichEdit1->toPlainText(), QStringLiteral("dopo"));
    test::Porta().Rispondi(2);
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
    EXPECT_FALSE(f.isVisible());
  };
  QString nuovo;
  EXPECT_FALSE(
      MostraNoteAnagrafica(QString(), QString(), QString(), false, 0, 4, &archivio_, nuovo));
  EXPECT_EQ(LeggiNoteRecord(4, &archivio_), QStringList{QStringLiteral("prima")});
}

// "Copia in" writes the lines to "App_Note.tmp" of the exchange folder, "Incolla da" puts
// them back in place of the text.
TEST_F(NoteRecord, NotesPassThroughTheExchangeFile) {
  ASSERT_TRUE(Salva(4, {QStringLiteral("riga 1"), QStringLiteral("riga 2")}));
  test::Porta().gestori[QStringLiteral("FormArNote")] = [](QDialog& d) {
    auto& f = static_cast<TFormArNote&>(d);
    test::Clicca(f, QStringLiteral("Button_Copia"));
    f.RichEdit1->setPlainText(QStringLiteral("altro"));
    test::Clicca(f, QStringLiteral("Button_Incolla"));
    EXPECT_EQ(f.RichEdit1->toPlainText(), QStringLiteral("riga 1\nriga 2"));
    f.reject();
  };
  QString nuovo;
  EXPECT_FALSE(
      MostraNoteAnagrafica(QString(), QString(), QString(), false, 0, 4, &archivio_, nuovo));
  EXPECT_EQ(Leggi(NomeFileAppuntiNote()), QByteArray("riga 1\r\nriga 2\r\n"));
}

// The actions that add a text: 1 at the top, 2 at the end, 3 in place of the notes, each saved
// without a window; 101 at the top with the window open for editing.
TEST_F(NoteRecord, TextAddedByTheActions) {
  const QString a = QStringLiteral("nuova");
  const QString v = QStringLiteral("vecchia");
  struct Caso {
    int azione;
    QStringList attese;
  } casi[] = {
      {1, {a, QString(), v}},
      {2, {v, QString(), a}},
      {3, {a}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.azione);
    ASSERT_TRUE(Salva(6, {v}));
    QString nuovo;
    EXPECT_TRUE(
        MostraNoteAnagrafica(QString(), QString(), a, false, c.azione, 6, &archivio_, nuovo));
    EXPECT_EQ(LeggiNoteRecord(6, &archivio_), c.attese);
  }
  ASSERT_TRUE(Salva(6, {v}));
  test::Porta().gestori[QStringLiteral("FormArNote")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArNote&>(d);
    EXPECT_EQ(f.RichEdit1->toPlainText(), a + QStringLiteral("\n\n") + v);
    EXPECT_FALSE(f.Modificato);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  QString nuovo;
  EXPECT_TRUE(MostraNoteAnagrafica(QString(), QString(), a, false, 101, 6, &archivio_, nuovo));
  EXPECT_EQ(LeggiNoteRecord(6, &archivio_), (QStringList{a, QString(), v}));
}

}  // namespace
}  // namespace qo
