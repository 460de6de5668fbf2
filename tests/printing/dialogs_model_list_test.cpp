// The list of document models: the family and tag filters of the names, the window worked
// as a person would (choosing, deleting, the enlarged preview) and the choice of a
// pre-printed module through a file dialog.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "platform/radio_group.h"
#include "printing/defaults/default_layouts.h"
#include "printing/dialogs/model_list.h"
#include "printing/dialogs/model_list_window.h"
#include "printing/layout_services.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Writes a model holding just its header line: enough to be listed, but with no sheet to draw. The
// folder is made first because opening a file does not create it. ASSERT needs a void function and
// leaves only this one when it fails; the calling test goes on.
void Crea(const QString& cartella, const QString& nome) {
  QDir().mkpath(cartella);
  QFile f(cartella + u'/' + nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
  f.write("File parametri documento per Qor dal 24/06/2022\r\n");
}

// Runs the name filters on both model folders, archives and program, without opening the window.
class ElencoModelliTest : public test::AmbienteTest {
 protected:
  QStringList Elenco(FamigliaModelli famiglia, const QStringList& tag = {}, bool non = false) {
    return ElencoModelli({DirArchivi, DirModuli}, famiglia, tag, non);
  }
};

// The files differ in the case of name and extension, and one is not a model, so a single set of
// names covers family, tag, duplicate and extension rules.
TEST_F(ElencoModelliTest, FamiglieETagFiltranoINomi) {
  for (const char* n : {"Fattura-im.Pdp", "Ddt.Pdp", "Bolla.Pdp", "ORDINE.pdp", "Preventivo.Pdp",
                        "Fattura-pg.Pdp", "Fattura-pgx.Pdp", "Note.txt"})
    Crea(DirArchivi, QString::fromUtf8(n));
  // A model in both folders is listed once.
  Crea(DirModuli, QStringLiteral("Fattura-im.Pdp"));
  Crea(DirModuli, QStringLiteral("Listino.Pdp"));

  // The DdT family lists the invoice models, the same names as Fatture; the file called "Ddt"
  // falls under Altri.
  EXPECT_EQ(Elenco(FamigliaModelli::DdT),
            (QStringList{"Fattura-im", "Fattura-pg", "Fattura-pgx"}));
  EXPECT_EQ(Elenco(FamigliaModelli::Fatture), Elenco(FamigliaModelli::DdT));
  EXPECT_EQ(Elenco(FamigliaModelli::Altri), (QStringList{"Bolla", "Ddt", "Listino"}));
  // The file is "ORDINE.pdp": the extension matches in any of the cases used here, and the name is
  // shown with just its first letter in capitals.
  EXPECT_EQ(Elenco(FamigliaModelli::Ordini), (QStringList{"Ordine"}));
  EXPECT_EQ(Elenco(FamigliaModelli::Preventivi), (QStringList{"Preventivo"}));
  // Seven models in the archives plus "Listino" make 8: the second "Fattura-im" is not counted
  // again and "Note.txt" is no model.
  EXPECT_EQ(Elenco(FamigliaModelli::Tutti).size(), 8);

  // A tag counts as a whole part between dashes, and the end of the name closes it: "Fattura-pg"
  // matches "-pg-", "Fattura-pgx" does not.
  EXPECT_EQ(Elenco(FamigliaModelli::Fatture, {QStringLiteral("-pg-")}),
            (QStringList{"Fattura-pg"}));
  // With `non` the same tag excludes: the three invoice models less "Fattura-pg" leave two.
  EXPECT_EQ(Elenco(FamigliaModelli::Fatture, {QStringLiteral("-pg-")}, true),
            (QStringList{"Fattura-im", "Fattura-pgx"}));
  // Tags are collected from the names given and shown by their description; "-pgx" matches no tag
  // and adds nothing.
  EXPECT_EQ(TagPresenti(Elenco(FamigliaModelli::Fatture)),
            (QStringList{"Condizioni di Pagamento", "Fattura Immediata"}));
}

TEST(NomiModelli, FamigliaDelTipoENomeMostrato) {
  EXPECT_EQ(FamigliaDaTipo(1, false), FamigliaModelli::Fatture);
  EXPECT_EQ(FamigliaDaTipo(5, false), FamigliaModelli::Fatture);
  EXPECT_EQ(FamigliaDaTipo(6, false), FamigliaModelli::DdT);
  EXPECT_EQ(FamigliaDaTipo(7, false), FamigliaModelli::Ordini);
  EXPECT_EQ(FamigliaDaTipo(4, false), FamigliaModelli::Preventivi);
  EXPECT_EQ(FamigliaDaTipo(30, false), FamigliaModelli::Altri);
  // The second argument overrides the type: 1 is an invoice above, but Altri here.
  EXPECT_EQ(FamigliaDaTipo(1, true), FamigliaModelli::Altri);
  // Text after the run of spaces is dropped when the name carries a tag; the next name has none
  // and is shown whole.
  EXPECT_EQ(NomeMostratoModello(QStringLiteral("Fattura-im   con logo")),
            QStringLiteral("Fattura-im"));
  EXPECT_EQ(NomeMostratoModello(QStringLiteral("Fattura   con logo")),
            QStringLiteral("Fattura   con logo"));
  EXPECT_EQ(TagModelli().size(), 26u);
}

// Holds the document and the models that the window tests work on. The rows used below depend on
// these files: the invoice family shows "Fattura def" at 0, "Fattura-pg" at 1 and "Fattura-sz" at
// 2, while "Preventivo" belongs to another family. Adding an invoice model here would shift those
// rows.
class FinestraModelliTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The type decides the family selected when the window opens.
    doc.Tipo = TipoDocFattura;
    Crea(DirArchivi, QStringLiteral("Fattura-pg.Pdp"));
    Crea(DirArchivi, QStringLiteral("Fattura-sz.Pdp"));
    Crea(DirArchivi, QStringLiteral("Preventivo.Pdp"));
    // This one goes in the program's folder, the others in the archives: deletion treats the two
    // differently.
    Crea(DirModuli, QStringLiteral("Fattura Def.Pdp"));
  }
  // The document the list's preview draws: a sales invoice.
  Documento doc;
  // Static, so that the handlers, which capture nothing, can call it.
  static QStringList Voci(QListWidget* l) {
    QStringList v;
    for (int i = 0; i < l->count(); ++i) v << l->item(i)->text();
    return v;
  }
};

// The handler plays the whole visit while the call at the bottom is waiting; the name chosen is
// checked after the window has closed.
TEST_F(FinestraModelliTest, LaPersonaSceglieUnModelloDellaFamigliaDelDocumento) {
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("Elenco Modelli documento")));
    auto* famiglie = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
    EXPECT_EQ(famiglie->Conta(), 6);
    EXPECT_EQ(famiglie->ItemIndex(), 2);  // an invoice: "Fatture"
    auto* elenco = Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    // "Fattura Def" on disk is listed as "Fattura def", and the current name still finds its row.
    EXPECT_EQ(Voci(elenco), (QStringList{"Fattura def", "Fattura-pg", "Fattura-sz"}));
    // The current name is selected and previewed.
    EXPECT_EQ(elenco->currentRow(), 0);
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_Anteprima"))->title(),
              QStringLiteral(" Anteprima: Fattura def "));
    // Row 0 is selected, so there is no previous model to go to.
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("Button_Prec"))->isEnabled());
    auto* tag = Controllo<QListWidget>(d, QStringLiteral("CheckListBox1"));
    // Just the tags found in the family's names are offered, so "Scadenze" is item 1.
    EXPECT_EQ(Voci(tag), (QStringList{"Condizioni di Pagamento", "Scadenze"}));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_Tag"))->title(),
              QStringLiteral(" Visualizza solo i modelli con ... "));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(u'\n').toStdString();

    // Ticking "Scadenze" leaves the model with "-sz-"; "Non ..." turns the filter round.
    tag->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(Voci(elenco), (QStringList{"Fattura-sz"}));
    // The tick on "Scadenze" stays; the box turns the same filter from keeping to excluding.
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox_Non"))->setChecked(true);
    EXPECT_EQ(Voci(elenco), (QStringList{"Fattura def", "Fattura-pg"}));
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox_Tag"))->title(),
              QStringLiteral(" NON visualizzare i modelli con ... "));

    // The other family lists the quote's model.
    famiglie->Pulsante(0)->click();
    EXPECT_EQ(Voci(elenco), (QStringList{"Preventivo"}));
    // Coming back to the invoices also drops the tag filter: with "NON Scadenze" still on there
    // would be two rows, and row 2 below could not be reached.
    famiglie->Pulsante(2)->click();
    elenco->setCurrentRow(1);
    Clicca(d, QStringLiteral("Button_Succ"));
    EXPECT_EQ(elenco->currentRow(), 2);
    // Row 2 is the last, so there is no next model.
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("Button_Succ"))->isEnabled());
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  QString scelto;
  ScegliModelloDocumento(doc, QStringLiteral("Fattura Def"), false, scelto);
  EXPECT_EQ(scelto, QStringLiteral("Fattura-sz"));
  // The choice is left in the global as well as in the caller's string.
  EXPECT_EQ(NomeModelloScelto, QStringLiteral("Fattura-sz"));
}

TEST_F(FinestraModelliTest, LAnteprimaDisegnaIlDocumentoColModello) {
  // The fixture's "Fattura Def" holds only a header: the program's own takes its place.
  QFile::remove(DirModuli + QStringLiteral("/Fattura Def.Pdp"));
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    // The port hands over a plain QDialog, while the preview image is read from the window's own
    // class. The cast is not checked at run time: it relies on this handler being registered under
    // that form's name.
    auto& f = static_cast<TFormLeggiPdp&>(d);
    auto* elenco = Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    ASSERT_EQ(elenco->currentItem()->text(), QStringLiteral("Fattura def"));
    // The page of the default layout: white paper with something drawn on it.
    const QImage pagina = f.Anteprima();
    // Stops here on a null image, which has no pixels to read below.
    ASSERT_FALSE(pagina.isNull());
    EXPECT_GT(pagina.height(), pagina.width());
    // Reads every second pixel of every second row, about a quarter of the page. A pixel darker
    // than half grey adds 1, so a blank sheet would count 0.
    int scuri = 0;
    for (int y = 0; y < pagina.height(); y += 2)
      for (int x = 0; x < pagina.width(); x += 2) scuri += qGray(pagina.pixel(x, y)) < 128;
    EXPECT_GT(scuri, 100);
    EXPECT_FALSE(Controllo<QLabel>(d, QStringLiteral("Image1"))->pixmap().isNull());
    // A model whose sheet cannot be drawn leaves the picture empty.
    elenco->setCurrentItem(elenco->findItems(QStringLiteral("Fattura-pg"), Qt::MatchExactly)[0]);
    // "Fattura-pg" was written with a header alone, so there is nothing to draw and the earlier
    // page must not remain.
    EXPECT_TRUE(f.Anteprima().isNull());
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  QString scelto;
  ScegliModelloDocumento(doc, QStringLiteral("Fattura Def"), false, scelto);
}

// Another row is selected before Annulla, so the test would notice a selection passed on without
// confirmation.
TEST_F(FinestraModelliTest, AnnullaLasciaIlNomeCorrente) {
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    Controllo<QListWidget>(d, QStringLiteral("ListBox1"))->setCurrentRow(2);
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  QString scelto;
  // This overload takes the document and, with its first flag true, opens the list window; the
  // file dialog test below passes false.
  EXPECT_FALSE(ParametriModuloPrestampato(doc, true, false, QStringLiteral("Fattura Def"), scelto,
                                          QStringLiteral("1")));
  // On Annulla the output receives the current name passed in, rather than staying empty.
  EXPECT_EQ(scelto, QStringLiteral("Fattura Def"));
}

TEST_F(FinestraModelliTest, SiCancellaSoloUnModelloDegliArchiviDopoLaConferma) {
  // The answers are queued in the order they will be asked for: 2 is "No", 1 is "Si". They must be
  // ready before the window opens.
  porta().Rispondi(2);
  porta().Rispondi(1);
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    auto* elenco = Controllo<QListWidget>(d, QStringLiteral("ListBox1"));
    // The program's own model: nothing is asked, nothing deleted.
    elenco->setCurrentRow(0);
    // This click must not use up an answer, or the "No" meant for the archive model would be lost.
    Clicca(d, QStringLiteral("Button_Cancella"));
    EXPECT_EQ(elenco->count(), 3);
    // An archive model: "No" keeps it, "Si" deletes it and the list is filled again.
    elenco->setCurrentRow(1);
    Clicca(d, QStringLiteral("Button_Cancella"));
    EXPECT_EQ(elenco->count(), 3);
    // The row is not selected again: after "No" the selection stays on the same model, and this
    // click takes the second answer.
    Clicca(d, QStringLiteral("Button_Cancella"));
    EXPECT_EQ(Voci(elenco), (QStringList{"Fattura def", "Fattura-sz"}));
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  QString scelto;
  ScegliModelloDocumento(doc, QStringLiteral("Fattura Def"), false, scelto);
  // Three clicks but two questions: the program's model raised none. ASSERT, because the first
  // message is read just below.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Confermi cancellazione modello \"Fattura-pg\"?"));
  // The disk is checked too, since the list alone could drop a row and leave its file.
  EXPECT_TRUE(QFileInfo::exists(DirModuli + QStringLiteral("/Fattura Def.Pdp")));
  EXPECT_FALSE(QFileInfo::exists(DirArchivi + QStringLiteral("/Fattura-pg.Pdp")));
  EXPECT_TRUE(QFileInfo::exists(DirArchivi + QStringLiteral("/Fattura-sz.Pdp")));
}

// Two openings in a row: the enlarged state lives in the global `AnteprimaGrande`, so it outlasts
// the window that set it.
TEST_F(FinestraModelliTest, LAnteprimaIngranditaNascondeLElencoEResta) {
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    // The button may be hidden itself or through a panel that contains it; either counts.
    EXPECT_TRUE(Controllo<QPushButton>(d, QStringLiteral("Button_Riduci"))->isHidden() ||
                !Controllo<QPushButton>(d, QStringLiteral("Button_Riduci"))->isVisibleTo(&d));
    Clicca(d, QStringLiteral("Button_Ingrandisci"));
    EXPECT_TRUE(AnteprimaGrande);
    EXPECT_FALSE(Controllo<QWidget>(d, QStringLiteral("Panel_Elenco"))->isVisibleTo(&d));
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("Panel_Nav"))->isVisibleTo(&d));
    // With the list hidden, the model is confirmed from the navigation panel, not with BitBtn1.
    Clicca(d, QStringLiteral("Button_Seleziona"));
  };
  QString scelto;
  ScegliModelloDocumento(doc, QStringLiteral("Fattura-pg"), false, scelto);
  EXPECT_EQ(scelto, QStringLiteral("Fattura-pg"));
  // The next opening starts enlarged.
  porta().gestori[QStringLiteral("FormLeggiPdp")] = [](QDialog& d) {
    EXPECT_FALSE(Controllo<QWidget>(d, QStringLiteral("Panel_Elenco"))->isVisibleTo(&d));
    // Going back to the small preview also clears the global, leaving it false at the end of the
    // test.
    Clicca(d, QStringLiteral("Button_Riduci"));
    EXPECT_FALSE(AnteprimaGrande);
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("Panel_Elenco"))->isVisibleTo(&d));
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  ScegliModelloDocumento(doc, QStringLiteral("Fattura-pg"), false, scelto);
}

TEST_F(FinestraModelliTest, IlDialogoFileDaIlNomeConLEstensione) {
  // One path is queued for the first call. The second call finds none, which the port treats as a
  // cancelled dialog.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/Mio modulo.pdp"));
  QString scelto;
  EXPECT_TRUE(ParametriModuloPrestampato(false, false, QStringLiteral("Fattura Def"), scelto,
                                         QStringLiteral("2")));
  // The folder is removed and the extension is given back as ".Pdp", even though the chosen file
  // ends in ".pdp".
  EXPECT_EQ(scelto, QStringLiteral("Mio modulo.Pdp"));
  ASSERT_EQ(porta().fileChiesti.size(), 1);
  // The last argument, "2", ends the dialog's title.
  EXPECT_EQ(porta().fileChiesti[0],
            QStringLiteral("Parametri per la stampa su modulo prestampato 2"));
  // Cancelled: the current name stays.
  EXPECT_FALSE(ParametriModuloPrestampato(false, false, QStringLiteral("Fattura Def"), scelto,
                                          QStringLiteral("2")));
  // The name from the first call is overwritten: a cancelled dialog gives back the current name,
  // not the last one chosen.
  EXPECT_EQ(scelto, QStringLiteral("Fattura Def"));
}

}  // namespace
}  // namespace qo
