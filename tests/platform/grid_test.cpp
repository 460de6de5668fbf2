#include "platform/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

// The arguments of every emission of a signal.
struct Spia {
  QList<QList<int>> chiamate;
  int count() const { return int(chiamate.size()); }
  const QList<int>& at(int i) const { return chiamate.at(i); }
};

template <typename Oggetto, typename... Argomenti>
void Ascolta(Oggetto* oggetto, void (Oggetto::*segnale)(Argomenti...), Spia& spia) {
  QObject::connect(oggetto, segnale, [&spia](Argomenti... argomenti) {
    QList<int> valori;
    if constexpr (sizeof...(Argomenti) > 0) {
      if constexpr ((std::is_convertible_v<Argomenti, int> && ...))
        (valori << ... << int(argomenti));
    }
    spia.chiamate << valori;
  });
}

void Premi(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
           const QString& testo = QString()) {
  QKeyEvent evento(QEvent::KeyPress, tasto, modificatori, testo);
  QApplication::sendEvent(w, &evento);
}

TEST(Griglia, FixedRowAndColumnAreTheHeadersAndCellsKeepGridCoordinates) {
  Griglia g(nullptr, "StringGrid1", 3, 4, 1, 1);
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(1, 0, QStringLiteral("Codice"));
  g.ImpostaCella(0, 2, QStringLiteral("2"));
  g.ImpostaCella(2, 3, QStringLiteral("Rossi"));
  EXPECT_EQ(g.objectName(), QStringLiteral("StringGrid1"));
  EXPECT_EQ(g.rowCount(), 4);
  EXPECT_EQ(g.columnCount(), 3);
  // The view shows 3 data rows and 2 data columns; row 0 and column 0 are its headers.
  EXPECT_EQ(g.model()->rowCount(), 3);
  EXPECT_EQ(g.model()->columnCount(), 2);
  EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codice"));
  EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
  EXPECT_EQ(g.model()->index(2, 1).data().toString(), QStringLiteral("Rossi"));
  EXPECT_TRUE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable);
  // A grid without fixed cells shows every row and column as cells.
  Griglia libera(nullptr, "Libera", 2, 2, 0, 0);
  EXPECT_EQ(libera.model()->rowCount(), 2);
  EXPECT_TRUE(libera.horizontalHeader()->isHidden());
  EXPECT_TRUE(libera.verticalHeader()->isHidden());
  // Further fixed rows are cells drawn and locked as fixed.
  Griglia due(nullptr, "Due", 2, 5, 2, 0);
  EXPECT_FALSE(due.model()->flags(due.model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(due.AspettoDi(1, 1).fissa);
  EXPECT_FALSE(due.AspettoDi(1, 2).fissa);
}

TEST(Griglia, SizesGrowAndShrinkKeepingTheCells) {
  Griglia g(nullptr, "G", 2, 3);
  g.ImpostaCella(1, 2, QStringLiteral("b"));
  g.ImpostaCella(0, 1, QStringLiteral("a"));
  g.setRowCount(100);
  EXPECT_EQ(g.Cella(1, 2), QStringLiteral("b"));
  EXPECT_EQ(g.Cella(1, 99), QString());
  g.setColumnCount(4);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("a"));
  EXPECT_EQ(g.Cella(1, 2), QStringLiteral("b"));
  g.setColumnCount(1);
  EXPECT_EQ(g.Cella(1, 2), QString());        // outside the grid
  g.ImpostaCella(5, 5, QStringLiteral("x"));  // nothing outside
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("a"));
  g.setRowCount(2);
  EXPECT_EQ(g.model()->rowCount(), 1);
}

TEST(Griglia, CurrentCellAndSelectionInGridCoordinates) {
  Griglia g(nullptr, "G", 4, 10, 1, 1);
  Spia corrente;
  Ascolta(&g, &Griglia::currentCellChanged, corrente);
  EXPECT_EQ(g.currentRow(), -1);
  g.setCurrentCell(3, 2);
  EXPECT_EQ(g.currentRow(), 3);
  EXPECT_EQ(g.currentColumn(), 2);
  ASSERT_EQ(corrente.count(), 1);
  EXPECT_EQ(corrente.at(0).at(0), 3);
  EXPECT_EQ(corrente.at(0).at(1), 2);
  g.setCurrentCell(0, 2);  // the header row is never current
  EXPECT_EQ(g.currentRow(), 3);
  g.ImpostaSelezione(2, 1, 5, 3);
  const Griglia::Selezione s = g.SelezioneCorrente();
  EXPECT_EQ(s.alto, 2);
  EXPECT_EQ(s.basso, 5);
  EXPECT_EQ(s.sinistra, 1);
  EXPECT_EQ(s.destra, 3);
  g.ImpostaSelezioneRiga(true);
  g.setCurrentCell(4, 1);
  EXPECT_TRUE(g.AspettoDi(3, 4).corrente);  // the whole row is selected
  EXPECT_FALSE(g.AspettoDi(3, 5).corrente);
}

TEST(Griglia, CellsTakeTheLookAndTheWindowsColouring) {
  Griglia g(nullptr, "G", 3, 5);
  AspettoGriglia aspetto;
  aspetto.coloreFisse = QColor(1, 2, 3);
  aspetto.fisseNerette = true;
  aspetto.evidenziaRiga = true;
  aspetto.coloreRiga = QColor(4, 5, 6);
  aspetto.coloreCorrente = QColor(7, 8, 9);
  g.ImpostaAspetto(aspetto);
  g.setCurrentCell(2, 1);
  EXPECT_EQ(g.AspettoDi(1, 0).sfondo, QColor(1, 2, 3));
  EXPECT_TRUE(g.AspettoDi(1, 0).neretto);
  EXPECT_EQ(g.AspettoDi(1, 2).sfondo, QColor(7, 8, 9));
  EXPECT_EQ(g.AspettoDi(2, 2).sfondo, QColor(4, 5, 6));
  EXPECT_EQ(g.AspettoDi(2, 3).sfondo, g.palette().color(QPalette::Base));
  g.ImpostaAllineamento(2, Qt::AlignRight);
  g.ColoraCella = [](int colonna, int riga, AspettoCella& a) {
    if (riga == 3 && !a.corrente) a.sfondo = Qt::yellow;
  };
  EXPECT_EQ(g.AspettoDi(2, 3).sfondo, QColor(Qt::yellow));
  EXPECT_EQ(g.AspettoDi(2, 3).allineamento, Qt::AlignRight);
  // The headers draw through the same look.
  EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
            QColor(1, 2, 3));
}

TEST(Griglia, EditingStoresTheTextAndTabAndEnterMove) {
  Griglia g(nullptr, "G", 3, 4);
  g.resize(400, 300);
  g.show();
  g.ImpostaModifica(true);
  Spia cambiate;
  Ascolta(&g, &Griglia::cellChanged, cambiate);
  g.setCurrentCell(1, 2);
  g.edit(g.currentIndex());
  auto* editor = g.findChild<QLineEdit*>(QStringLiteral("EditorCella"));
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("uno"));
  Premi(editor, Qt::Key_Tab);
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("uno"));
  ASSERT_EQ(cambiate.count(), 1);
  EXPECT_EQ(cambiate.at(0).at(0), 1);
  EXPECT_EQ(cambiate.at(0).at(1), 2);
  // Past the last column: the next row's first column.
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentColumn(), 0);
  Premi(&g, Qt::Key_Return);
  EXPECT_EQ(g.currentColumn(), 1);
  Premi(&g, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(g.currentColumn(), 0);
  Premi(&g, Qt::Key_Backtab, Qt::ShiftModifier);  // back to the previous row's last column
  EXPECT_EQ(g.currentRow(), 1);
  EXPECT_EQ(g.currentColumn(), 2);

  // A window's handler takes the keys first.
  QList<int> presi;
  g.GestoreTasti = [&](int tasto, Qt::KeyboardModifiers) {
    presi << tasto;
    return tasto == Qt::Key_Return;
  };
  g.setCurrentCell(1, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first editor
  g.edit(g.currentIndex());
  editor = g.findChild<QLineEdit*>(QStringLiteral("EditorCella"));
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("due"));
  Premi(editor, Qt::Key_Return);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("due"));  // stored before the handler ran
  EXPECT_EQ(g.currentColumn(), 0);                  // the handler took Enter: no move
  Premi(&g, Qt::Key_Tab);
  EXPECT_EQ(g.currentColumn(), 1);
  EXPECT_EQ(presi, (QList<int>{Qt::Key_Return, Qt::Key_Tab}));
}

TEST(Griglia, AGridThatDoesNotEditLeavesEnterToItsWindow) {
  Griglia g(nullptr, "G", 2, 4);
  g.setCurrentCell(1, 0);
  QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  invio.setAccepted(true);
  QApplication::sendEvent(&g, &invio);
  EXPECT_FALSE(invio.isAccepted());
  EXPECT_EQ(g.currentRow(), 1);
}

TEST(Griglia, CopiesTheSelectionAndPastesAtTheCurrentCell) {
  Griglia g(nullptr, "G", 3, 3);
  g.ImpostaCella(0, 1, QStringLiteral("a"));
  g.ImpostaCella(1, 1, QStringLiteral("b"));
  g.ImpostaCella(0, 2, QStringLiteral("c"));
  g.ImpostaSelezione(1, 0, 2, 1);
  Premi(&g, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\nc\t"));

  // Pasting needs editing on; the grid grows for the lines, fields beyond the last column
  // are dropped and control characters removed.
  QApplication::clipboard()->setText(QStringLiteral("x\ty\tz\tw\r\n1\t2\x01\r\n3\r\n"));
  g.setCurrentCell(2, 1);
  Premi(&g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g.Cella(1, 2), QString());
  g.ImpostaModifica(true);
  Premi(&g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.Cella(1, 2), QStringLiteral("x"));
  EXPECT_EQ(g.Cella(2, 2), QStringLiteral("y"));
  EXPECT_EQ(g.Cella(2, 3), QStringLiteral("2"));
  EXPECT_EQ(g.Cella(1, 4), QStringLiteral("3"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("c"));
}

TEST(Griglia, RowsSwapAndReorderFromAColumnOn) {
  Griglia g(nullptr, "G", 2, 5);
  for (int r = 1; r < 5; ++r) {
    g.ImpostaCella(0, r, QString::number(r));
    g.ImpostaCella(1, r, QString(QChar(u'a' + r)));
  }
  g.Modello().ScambiaRighe(1, 2, 1);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("1"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("c"));
  g.Modello().RiordinaRighe(1, {3, 2, 1, 0});
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("4"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("e"));
  EXPECT_EQ(g.Cella(0, 4), QStringLiteral("1"));
  EXPECT_EQ(g.Cella(1, 4), QStringLiteral("c"));
}

// A source of cells: the grid asks it only for the cells it shows or that are read, a written
// cell keeps its text (an empty one too), moved rows take their source row, emptied rows
// leave it, and the columns to the left of a move stay as they read.
TEST(Griglia, CellsMadeOnDemandByASource) {
  Griglia g(nullptr, "G", 4, 100001, 1, 1);
  int chiamate = 0;
  g.Modello().ImpostaFonte(1, 100000, 0, [&chiamate](int colonna, int i) {
    ++chiamate;
    return QStringLiteral("%1:%2").arg(colonna).arg(i);
  });
  EXPECT_EQ(chiamate, 0);
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("2:0"));
  EXPECT_EQ(g.Cella(3, 100000), QStringLiteral("3:99999"));
  EXPECT_EQ(g.Cella(2, 0), QString());  // the title row has no source
  EXPECT_EQ(g.Modello().RigaFonte(5), 4);
  g.resize(300, 200);
  g.grab();
  EXPECT_LT(chiamate, 1000);  // the first screen, not the 400,000 cells
  g.ImpostaCella(2, 1, QStringLiteral("scritta"));
  g.ImpostaCella(3, 1, QString());
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("scritta"));
  EXPECT_EQ(g.Cella(3, 1), QString());
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1:0"));
  // Whole rows swapped and reordered carry their source rows and written cells.
  g.Modello().ScambiaRighe(1, 2, 0);
  EXPECT_EQ(g.Cella(2, 2), QStringLiteral("scritta"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1:1"));
  g.Modello().RiordinaRighe(1, {2, 1, 0});
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("0:2"));
  EXPECT_EQ(g.Cella(2, 2), QStringLiteral("scritta"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("0:1"));
  // From column 1 on: column 0 stays as it read.
  g.Modello().RiordinaRighe(1, {1, 0}, 1);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("0:2"));
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("scritta"));
  EXPECT_EQ(g.Cella(3, 2), QStringLiteral("3:2"));
  g.Modello().ScambiaRighe(10, 11, 2);
  EXPECT_EQ(g.Cella(1, 10), QStringLiteral("1:9"));
  EXPECT_EQ(g.Cella(2, 10), QStringLiteral("2:10"));
  // Emptied from column 2: the columns to the left keep their texts.
  g.Modello().Svuota(99999, 2);
  EXPECT_EQ(g.Cella(1, 99999), QStringLiteral("1:99998"));
  EXPECT_EQ(g.Cella(2, 99999), QString());
  EXPECT_EQ(g.Modello().RigaFonte(99999), -1);
  // A smaller grid, then a larger one: the new rows have no source.
  g.setRowCount(50);
  g.setRowCount(60);
  EXPECT_EQ(g.Cella(2, 55), QString());
  EXPECT_EQ(g.Cella(2, 49), QStringLiteral("2:48"));
}

TEST(Griglia, BulkChangesSendOneChangeAtTheEnd) {
  Griglia g(nullptr, "G", 2, 1000);
  Spia celle;
  Ascolta(&g, &Griglia::cellChanged, celle);
  Spia modello;
  Ascolta(g.model(), &QAbstractItemModel::dataChanged, modello);
  {
    AggiornamentoGriglia blocco(g);
    for (int r = 1; r < 1000; ++r) g.ImpostaCella(0, r, QString::number(r));
  }
  EXPECT_EQ(celle.count(), 0);
  EXPECT_EQ(modello.count(), 1);
  EXPECT_EQ(g.Cella(0, 999), QStringLiteral("999"));
  g.ImpostaCella(0, 5, QStringLiteral("5"));  // unchanged text: no signal
  EXPECT_EQ(celle.count(), 0);
}

// Row titles shown as the vertical header (numbers written in the fixed column): a bulk change
// of them alone says the headers changed, not the body's cells; any body cell, or a bulk change
// that changed nothing known (a refresh), still sends the whole grid.
TEST(Griglia, ABulkChangeOfTheRowTitlesAloneLeavesTheBodyUnchanged) {
  Griglia g(nullptr, "G", 3, 100, 1, 1);
  Spia corpo;
  Ascolta(g.model(), &QAbstractItemModel::dataChanged, corpo);
  Spia intestazioni;
  Ascolta(g.model(), &QAbstractItemModel::headerDataChanged, intestazioni);
  const auto numera = [&g] {
    AggiornamentoGriglia blocco(g);
    for (int r = 1; r < 100; ++r) g.ImpostaCella(0, r, QString::number(r));
  };
  numera();
  EXPECT_EQ(corpo.count(), 0);
  EXPECT_GE(intestazioni.count(), 1);
  EXPECT_EQ(g.model()->headerData(41, Qt::Vertical).toString(), QStringLiteral("42"));
  {
    AggiornamentoGriglia blocco(g);
    g.ImpostaCella(0, 7, QStringLiteral("New"));
    g.ImpostaCella(2, 7, QStringLiteral("x"));
  }
  EXPECT_EQ(corpo.count(), 1);
  { AggiornamentoGriglia blocco(g); }
  EXPECT_EQ(corpo.count(), 2);
  // The flags of one bulk change do not carry over to the next.
  numera();
  EXPECT_EQ(corpo.count(), 2);
}

TEST(Griglia, WidthsOfTheRowTitleColumnAndRowHeight) {
  Griglia g(nullptr, "G", 3, 3, 1, 1);
  g.ImpostaLarghezzaColonna(0, 37);
  g.ImpostaLarghezzaColonna(2, 91);
  EXPECT_EQ(g.LarghezzaColonna(0), 37);
  EXPECT_EQ(g.LarghezzaColonna(2), 91);
  g.ImpostaAltezzaRighe(21);
  EXPECT_EQ(g.AltezzaRighe(), 21);
  EXPECT_EQ(g.rowHeight(0), 21);
}

TEST(Griglia, ClicksOnHeadersGiveRowOrColumnZero) {
  Griglia g(nullptr, "G", 3, 3, 1, 1);
  Spia clic;
  Ascolta(&g, &Griglia::cellClicked, clic);
  emit g.horizontalHeader()->sectionClicked(1);
  emit g.verticalHeader()->sectionClicked(0);
  ASSERT_EQ(clic.count(), 2);
  EXPECT_EQ(clic.at(0).at(0), 0);
  EXPECT_EQ(clic.at(0).at(1), 2);
  EXPECT_EQ(clic.at(1).at(0), 1);
  EXPECT_EQ(clic.at(1).at(1), 0);
}

TEST(Griglia, CellHelpersSeeBlankCellsAsEmpty) {
  Griglia* g = CreaGriglia(nullptr, "G", 3, 6, 1);
  g->ImpostaCella(1, 2, QStringLiteral("x"));
  g->ImpostaCella(2, 4, QStringLiteral(" \t"));
  EXPECT_EQ(ColonneFisseGriglia(*g), 1);
  EXPECT_EQ(UltimaRigaPiena(*g, 0, -1), 2);
  EXPECT_TRUE(RigaVuotaGriglia(*g, 4, 0, -1));
  SvuotaRigheGriglia(*g, 1);
  EXPECT_EQ(UltimaRigaPiena(*g, 0, -1), 0);
  delete g;
}

}  // namespace
}  // namespace qo::platform
