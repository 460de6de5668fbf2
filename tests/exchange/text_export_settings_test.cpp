// The output settings that the export of a grid's rows ("Esporta", TFormExpTot) and the
// exports by field specifications share: both start from the last-used values of the
// grid-rows export, both force the same settings for "Esportazione Standard (excel)", and both
// windows fill, read back and show the same controls of the "Parametri" page alike.

#include "exchange/edi/grid_export_rows.h"
#include "exchange/edi/grid_export_window.h"
#include "exchange/fieldexport/field_export_engine.h"
#include "exchange/fieldexport/field_export_window.h"
#include "foundation/settings/last_used_values.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ImpostazioniFileTestoTest : public test::AmbienteTest {};

void ControllaComuni(const ImpostazioniFileTesto& imp, const ImpostazioniFileTesto& atteso) {
  EXPECT_EQ(imp.nomeFile, atteso.nomeFile);
  EXPECT_EQ(imp.cartella, atteso.cartella);
  EXPECT_EQ(imp.tipoRiga, atteso.tipoRiga);
  EXPECT_EQ(imp.qualificatore, atteso.qualificatore);
  EXPECT_EQ(imp.delimitatore, atteso.delimitatore);
  EXPECT_EQ(imp.numerici, atteso.numerici);
  EXPECT_EQ(imp.nomiCampi, atteso.nomiCampi);
  EXPECT_EQ(imp.stessoNome, atteso.stessoNome);
  EXPECT_EQ(imp.standard, atteso.standard);
}

// Both exports start from the last-used values of the grid-rows export: delimited or fixed,
// qualifier, delimiter, numeric transformation, the three check boxes, file name and folder;
// the field exports take the specifications import's delimiter and qualifier equal to the
// output's, the grid export its column choice.
TEST_F(ImpostazioniFileTestoTest, BothExportsStartFromTheLastUsedValues) {
  EsportaNomeFile = QStringLiteral("saldi.csv");
  EsportaCartella = QStringLiteral("/dati/esporta");
  EsportaRigaTestoOk = true;
  EsportaQualificatore = 2;
  EsportaDelimitatore = 3;
  EsportaNumerici = 2;
  EsportaNomiCampiOk = true;
  EsportaStessoNomeOk = true;
  EsportaStandardOk = true;
  EsportaCampiSN = QStringLiteral("SNS");
  ImpostazioniFileTesto atteso;
  atteso.nomeFile = QStringLiteral("saldi.csv");
  atteso.cartella = QStringLiteral("/dati/esporta");
  atteso.tipoRiga = 1;
  atteso.qualificatore = 2;
  atteso.delimitatore = 3;
  atteso.numerici = 2;
  atteso.nomiCampi = true;
  atteso.stessoNome = true;
  atteso.standard = true;

  const ImpostazioniEsportaRighe righe = ImpostazioniEsportaRigheUltime();
  {
    SCOPED_TRACE("grid rows");
    ControllaComuni(righe, atteso);
    EXPECT_EQ(righe.colonne, QStringLiteral("SNS"));
  }
  ImpostazioniCampi campi;
  campi.categorie = 2;
  ImpostazioniDaEsportaRighe(campi);
  {
    SCOPED_TRACE("field specifications");
    ControllaComuni(campi, atteso);
    EXPECT_EQ(campi.delimitatoreSpec, 3);
    EXPECT_EQ(campi.qualificatoreSpec, 2);
    EXPECT_EQ(campi.categorie, 2);  // not among the last-used values: left as it was
  }
}

// "Esportazione Standard (excel)" forces delimited rows, no qualifier, the tab and numbers
// with the decimal comma alone; the field exports also give the categories by description.
TEST_F(ImpostazioniFileTestoTest, TheStandardExportForcesTheSameSettingsInBothExports) {
  for (const bool standard : {false, true}) {
    SCOPED_TRACE(standard ? "standard" : "free");
    ImpostazioniEsportaRighe righe;
    righe.tipoRiga = 1;
    righe.qualificatore = 2;
    righe.delimitatore = 3;
    righe.numerici = 0;
    righe.nomiCampi = true;
    righe.standard = standard;
    // Fixed width pads each field to its column's longest text (at least 3) and writes the
    // ";" after it, with no qualifier; the standard export writes the tab and drops the
    // thousands point of the numeric column.
    EXPECT_EQ(TestoEsportaRighe({{"A", "Bcd"}, {"1.000,5", "x"}}, righe),
              standard ? QStringLiteral("A\tBcd\t\r\n1000,5\tx\t\r\n")
                       : QStringLiteral("A      ;Bcd;\r\n1.000,5;x  ;\r\n"));

    EsportazioneCampi motore(VarianteCampi::Riepiloghi);
    motore.imp.tipoRiga = 1;
    motore.imp.qualificatore = 2;
    motore.imp.delimitatore = 3;
    motore.imp.numerici = 0;
    motore.imp.categorie = 2;
    motore.imp.standard = standard;
    motore.IniziaScrittura();
    EXPECT_EQ(motore.imp.tipoRiga, standard ? 0 : 1);
    EXPECT_EQ(motore.imp.qualificatore, standard ? 0 : 2);
    EXPECT_EQ(motore.imp.delimitatore, standard ? 2 : 3);
    EXPECT_EQ(motore.imp.numerici, standard ? 1 : 0);
    EXPECT_EQ(motore.imp.categorie, standard ? 1 : 2);
  }
}

// The controls of the "Parametri" page, as both windows show them: the record given is the
// record read back; "Esportazione Standard (excel)" hides the row type, the delimiter and the
// numeric transformation (and the field exports' categories); the qualifier shows only while
// the row type shows and is "Delimitata".
TEST_F(ImpostazioniFileTestoTest, BothWindowsFillReadAndShowTheSharedControlsAlike) {
  ImpostazioniFileTesto dati;
  dati.nomeFile = QStringLiteral("uscita.txt");
  dati.cartella = QStringLiteral("/dati/uscita");
  dati.tipoRiga = 1;
  dati.qualificatore = 2;
  dati.delimitatore = 11;
  dati.numerici = 2;
  dati.nomiCampi = true;
  dati.stessoNome = false;
  dati.standard = false;
  struct Stato {
    bool standard;
    int tipoRiga;
    bool tipoVisibile;
    bool qualificatoreVisibile;
  };
  const Stato stati[] = {{false, 0, true, true}, {false, 1, true, false}, {true, 0, false, false}};
  const auto controlla = [&](QWidget& f, const std::function<void()>& aggiorna,
                             QWidget* categorie) {
    auto* tipo = f.findChild<platform::GruppoRadio*>(QStringLiteral("RadioGroup1_Tp"));
    auto* qualificatore = f.findChild<platform::GruppoRadio*>(QStringLiteral("RadioGroup2_Qu"));
    auto* delimitatore = f.findChild<platform::GruppoRadio*>(QStringLiteral("RadioGroup3_Del"));
    auto* numerici = f.findChild<platform::GruppoRadio*>(QStringLiteral("RadioGroup5_Nm"));
    auto* standard = f.findChild<QCheckBox*>(QStringLiteral("CheckBox_ExpStd"));
    ASSERT_TRUE(tipo && qualificatore && delimitatore && numerici && standard);
    for (const Stato& s : stati) {
      SCOPED_TRACE(testing::Message() << "standard " << s.standard << " row " << s.tipoRiga);
      standard->setChecked(s.standard);
      tipo->ImpostaItemIndex(s.tipoRiga);
      aggiorna();
      EXPECT_EQ(!tipo->isHidden(), s.tipoVisibile);
      EXPECT_EQ(!delimitatore->isHidden(), s.tipoVisibile);
      EXPECT_EQ(!numerici->isHidden(), s.tipoVisibile);
      EXPECT_EQ(!qualificatore->isHidden(), s.qualificatoreVisibile);
      if (categorie) EXPECT_EQ(!categorie->isHidden(), s.tipoVisibile);
    }
  };
  {
    SCOPED_TRACE("TFormExpTot");
    TFormExpTot f;
    ImpostazioniEsportaRighe imp;
    static_cast<ImpostazioniFileTesto&>(imp) = dati;
    f.ImpostaScelte(imp);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("uscita.txt"));
    EXPECT_EQ(f.RadioGroup3_Del->ItemIndex(), 11);
    ControllaComuni(f.Scelte(), dati);
    controlla(
        f, [&f] { f.AggiornaControlli(); }, nullptr);
  }
  {
    SCOPED_TRACE("FinestraCampi");
    EsportazioneCampi motore(VarianteCampi::Riepiloghi);
    static_cast<ImpostazioniFileTesto&>(motore.imp) = dati;
    motore.imp.categorie = 2;
    FinestraCampi f(nullptr, "FinestraProva", QStringLiteral("Prova"), motore,
                    QStringLiteral("~24"), Percorso(QStringLiteral("Ultima.txt")));
    f.RiempiDaMotore();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("uscita.txt"));
    EXPECT_EQ(f.RadioGroup3_Del->ItemIndex(), 11);
    motore.imp = ImpostazioniCampi();
    f.LeggiInMotore();
    ControllaComuni(motore.imp, dati);
    EXPECT_EQ(motore.imp.categorie, 2);
    controlla(
        f, [&f] { f.AggiornaVisibilita(); }, f.RadioGroup_Cat);
  }
}

// The names of the controls of a page that Tab visits, in the order it visits them.
std::string OrdineTab(QWidget* finestra, const QWidget* pagina) {
  QStringList nomi;
  QWidget* w = finestra;
  do {
    w = w->nextInFocusChain();
    // The page's scroll area, unnamed, is passed over.
    if ((w->focusPolicy() & Qt::TabFocus) && pagina->isAncestorOf(w) && !w->objectName().isEmpty())
      nomi << w->objectName();
  } while (w != finestra);
  return nomi.join(QLatin1Char(' ')).toStdString();
}

// The radio buttons of a group, by the names the group gives them.
QStringList Voci(const char* gruppo, int n) {
  QStringList nomi;
  for (int i = 0; i < n; ++i)
    nomi << QString::fromLatin1(gruppo) + QLatin1Char('_') + QString::number(i);
  return nomi;
}

// Each member that names a control of the page holds the control of that name.
template <class Finestra>
void ControllaMembriParametri(const Finestra& f) {
  const std::pair<const QObject*, const char*> membri[] = {{f.Label1, "Label1"},
                                                           {f.Edit1, "Edit1"},
                                                           {f.Label2, "Label2"},
                                                           {f.Edit2, "Edit2"},
                                                           {f.RadioGroup1_Tp, "RadioGroup1_Tp"},
                                                           {f.RadioGroup3_Del, "RadioGroup3_Del"},
                                                           {f.RadioGroup2_Qu, "RadioGroup2_Qu"},
                                                           {f.RadioGroup5_Nm, "RadioGroup5_Nm"},
                                                           {f.CheckBox2, "CheckBox2"},
                                                           {f.CheckBox1, "CheckBox1"},
                                                           {f.CheckBox_ExpStd, "CheckBox_ExpStd"}};
  for (const auto& [controllo, nome] : membri) {
    ASSERT_NE(controllo, nullptr) << nome;
    EXPECT_EQ(controllo->objectName(), QString::fromLatin1(nome));
  }
}

// Both windows build the shared controls of their "Parametri" page alike; Tab still goes
// through each page as before, in the order of the page's layout: the grid-rows export down its
// left column (name, folder, row type, delimiter, qualifier) and its right one (numeric
// transformation, the three check boxes, the columns); the field exports down the left column
// (name, folder, "Esportazione Standard (excel)", row type, qualifier) and the right one
// (delimiter, numeric transformation, categories, the other two check boxes).
TEST_F(ImpostazioniFileTestoTest, ParametriPageKeepsItsTabOrderInBothWindows) {
  const QStringList tipo = Voci("RadioGroup1_Tp", 2);
  const QStringList delimitatore = Voci("RadioGroup3_Del", 12);
  const QStringList qualificatore = Voci("RadioGroup2_Qu", 3);
  const QStringList numerici = Voci("RadioGroup5_Nm", 3);
  {
    SCOPED_TRACE("TFormExpTot");
    TFormExpTot f;
    EXPECT_EQ(OrdineTab(&f, f.TabSheet1), (QStringList({"Edit1", "Button1", "Edit2", "Button2"}) +
                                           tipo + delimitatore + qualificatore + numerici +
                                           QStringList({"CheckBox2", "CheckBox1", "CheckBox_ExpStd",
                                                        "CheckListBox1", "Button3", "Button4"}))
                                              .join(QLatin1Char(' '))
                                              .toStdString());
    ControllaMembriParametri(f);
    EXPECT_EQ(f.Button1->objectName(), QStringLiteral("Button1"));
    EXPECT_EQ(f.Button2->objectName(), QStringLiteral("Button2"));
    EXPECT_EQ(f.RadioGroup3_Del->title(), QStringLiteral(" Delimitatore di campo "));
    EXPECT_EQ(f.RadioGroup2_Qu->title(), QStringLiteral(" Qualificatore di testo "));
    EXPECT_EQ(f.RadioGroup5_Nm->title(), QStringLiteral(" Trasformare i campi Numerici "));
  }
  {
    SCOPED_TRACE("FinestraCampi");
    EsportazioneCampi motore(VarianteCampi::Riepiloghi);
    FinestraCampi f(nullptr, "FinestraProva", QStringLiteral("Prova"), motore,
                    QStringLiteral("~24"), Percorso(QStringLiteral("Ultima.txt")));
    EXPECT_EQ(
        OrdineTab(&f, f.TabSheet_Par),
        (QStringList({"Edit1", "Button_Sfoglia", "Edit2", "Button_Cartella", "CheckBox_ExpStd"}) +
         tipo + qualificatore + delimitatore + numerici + Voci("RadioGroup_Cat", 3) +
         QStringList({"CheckBox2", "CheckBox1"}))
            .join(QLatin1Char(' '))
            .toStdString());
    ControllaMembriParametri(f);
    EXPECT_EQ(f.Button_Sfoglia->objectName(), QStringLiteral("Button_Sfoglia"));
    EXPECT_EQ(f.Button_Cartella->objectName(), QStringLiteral("Button_Cartella"));
    EXPECT_EQ(f.RadioGroup3_Del->title(), QStringLiteral("Delimitatore di campo"));
    EXPECT_EQ(f.RadioGroup2_Qu->title(), QStringLiteral("Qualificatore di testo"));
    EXPECT_EQ(f.RadioGroup5_Nm->title(), QStringLiteral("Trasformare i campi Numerici"));
  }
}

}  // namespace
}  // namespace qo
