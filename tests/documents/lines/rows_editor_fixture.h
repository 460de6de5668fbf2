#pragma once

// The rows editor showing a document of the data folder of the editing tests: a type with its
// default parameters, a header dated 03/05/2024 for the customer "Rossi Srl", the editor
// prepared and shown (offscreen) as the editing loop shows it. Articles are added to the real
// articles registry; cells are typed and Enter is pressed on the grid as a person would.

#include "document_lines/entry/article_lookups.h"
#include "document_lines/grid/document_rows_display.h"
#include "documents/lines/editing_fixture.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "document_header/header_editor_window.h"
#include "registry/archive/archive_load.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>
#include <vector>

namespace qo::test {

class DettaglioTest : public EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    ApriDettaglio(TipoDocFattura);
  }
  void TearDown() override {
    if (FormMfat3 != nullptr) FormMfat3->hide();
    DettaglioApertoOk = false;
    EditorDocumentiTest::TearDown();
  }

  // The editor prepared for a new document of the type and shown, as the loop does.
  void ApriDettaglio(int tipo) {
    if (FormMfat3 != nullptr) FormMfat3->hide();
    TipoDocAttivo = tipo;
    ImpostaBollettario(0);
    CaricaParamDocCorrente();
    ImpostaColonneDettaglio();
    AzzeraTestataDoc();
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.DGG = 3;
    t.DMM = 5;
    t.DAA = 2024;
    t.Listino = 1;
    ArchivioIntestatario = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
    ArchivioIntestatario->PElemtr = ArchivioIntestatario->PE;
    t.NOMECLIFATT = ArchivioIntestatario->PE->CodiceInt;
    NuovoDocumento = true;
    DocModificabileOk = true;
    UltimaColonnaDigitata = DigitaFinoA;
    LiberaRigheDoc();
    AttivaFormuleColonne();
    MostraInfoCliente();
    PreparaDettaglioDocumento();
    MostraRigheDettaglio(true, false);
    AbilitaComandiDettaglio();
    DettaglioApertoOk = true;
    FinestraDettaglio().show();
    QCoreApplication::processEvents();
    AzzeraUltimaCella();
  }

  static platform::Griglia& G() { return GrigliaDettaglio(); }
  static QString C(int colonna, int riga) { return G().Cella(colonna, riga); }

  // The person moves to a cell and types a text there (the cell's editor keeps nothing of the
  // earlier text).
  static void Digita(int colonna, int riga, const QString& testo) {
    G().setCurrentCell(riga, colonna);
    G().ImpostaCella(colonna, riga, testo);
  }
  // A key pressed on the grid.
  static void Tasto(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori);
    QCoreApplication::sendEvent(&G(), &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori);
    QCoreApplication::sendEvent(&G(), &rilasciato);
  }
  static void Invio() { Tasto(Qt::Key_Return); }
  static void DigitaEInvio(int colonna, int riga, const QString& testo) {
    Digita(colonna, riga, testo);
    Invio();
  }
};

}  // namespace qo::test
