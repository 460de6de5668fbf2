// The registry-field analysis over a small registry made by hand: the field lists, the
// groups (case, first characters, a range of positions), counts and sums worked out by hand,
// the grid, the chart labels, the parameter file and the window offscreen.

#include "analysis/analysis_windows.h"
#include "analysis/charts/analysis_output.h"
#include "analysis/registry_field/registry_field_analysis.h"
#include "analysis/registry_field/registry_field_window.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "printing/text/text_print.h"
#include "registry/tables/lookup_tables.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <deque>

namespace qo {
namespace {

using test::Porta;

// Fields at positions 1..4: "Nome" (10), "Cap" (5), "Citta" (10), "Importo" (8). The record
// editor shows them in the order Citta, Nome, Cap, Importo.
class RegistroAnalisi {
 public:
  // Arita is raised before it is used as an index, so the fields fill slots 1 to 4 and slot 0
  // stays empty. Starts are counted from 1 and follow from the lengths: 1, 11, 16 and 26, for a
  // record of 33 characters.
  explicit RegistroAnalisi(Tarchivio tipo = AClienti7) {
    a.TipoArc7 = tipo;
    const std::pair<const char*, int> campi[] = {
        {"Nome", 10}, {"Cap", 5}, {"Citta", 10}, {"Importo", 8}};
    int inizio = 1;
    for (const auto& [nome, lunghezza] : campi) {
      INF_CAMPI& d = a.DatiCampi[std::size_t(++a.Arita)];
      d.NomeCampo = QString::fromUtf8(nome);
      d.InizioCampo = inizio;
      d.LunghCampo = lunghezza;
      inizio += lunghezza;
    }
    a.AritaAtt2_0Ana1Ric[0] = 4;
    // Entry n - 1 is the field number shown at place n: place 1 shows field 3 (Citta), place 2
    // field 1 (Nome), place 3 field 2 (Cap), place 4 field 4 (Importo).
    const int ordine[] = {3, 1, 2, 4};
    for (int n = 1; n <= 4; ++n)
      a.DatiCampi[std::size_t(n)].CorrDaAttANum21_0Ana1Ric[0] = ordine[n - 1];
  }
  // Appends a record to the doubly linked list that starts at a.PE. "scelto" becomes ValidoSel,
  // the selection the analysis starts from.
  ELEM* Aggiungi(const char* nome, const char* cap, const char* citta, const char* importo,
                 bool scelto = true) {
    // Each value is padded or cut to its field's length, so every field begins at the position
    // given in the constructor. A longer value would otherwise shift the fields after it.
    const QString testo = QString::fromUtf8(nome).leftJustified(10, u' ', true) +
                          QString::fromUtf8(cap).leftJustified(5, u' ', true) +
                          QString::fromUtf8(citta).leftJustified(10, u' ', true) +
                          QString::fromUtf8(importo).leftJustified(8, u' ', true);
    ELEM& e = elementi.emplace_back();
    // The element is already in the deque, so the codes run from 1.
    e.CodiceInt = static_cast<int>(elementi.size());
    ImpostaTestoElemento(&e, testo);
    e.ValidoSel = scelto;
    // The first element becomes the head of the list; later ones are linked both ways to the one
    // before.
    if (ultimo == nullptr)
      a.PE = &e;
    else {
      ultimo->Psucc = &e;
      e.Pprec = ultimo;
    }
    ultimo = &e;
    return &e;
  }
  RecArchivio a;
  // A deque keeps its elements in place when it grows at the end, so the list pointers and the
  // returned address stay valid; a vector could move them. The links point into this object, so a
  // copy of it would still refer to the original's elements.
  std::deque<ELEM> elementi;
  ELEM* ultimo = nullptr;
};

// Six records with the odd cases built in: Roma in three spellings, an amount that is no number
// ("abc"), a record with all but the name blank, and Blu, which is not selected. Blu is in Roma
// with amount 100, so counting it by mistake would turn 3 into 4 and 18 into 118.
class AnalisiArchivioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    CodFormatoPercMeno = 22;
    r.Aggiungi("Rossi", "00100", "Roma", "10");
    r.Aggiungi("Bianchi", "00199", "roma", "5");
    r.Aggiungi("Verdi", "20100", "Milano", "abc");
    r.Aggiungi("Neri", "00100", "ROMA", "3");
    r.Aggiungi("Gialli", "", "", "");
    r.Aggiungi("Blu", "00100", "Roma", "100", false);
  }
  // The first five cells of a row without the padding that grouped texts bring from the
  // fixed-length record. Where the padding itself matters, a test reads the cell directly.
  QStringList Riga(const platform::ModelloGriglia& g, int riga) {
    QStringList celle;
    for (int c = 0; c < 5; ++c) celle << g.Cella(c, riga).trimmed();
    return celle;
  }
  // Counts the messages that contain the text, so a test can tell "reported once" from "reported
  // for each record".
  int Messaggi(const QString& testo) {
    int n = 0;
    for (const auto& m : Porta().messaggi) n += m.testo.contains(testo) ? 1 : 0;
    return n;
  }
  RegistroAnalisi r;
};

TEST_F(AnalisiArchivioTest, FieldListsFollowTheEditorsActiveOrder) {
  const QStringList voci = VociCampiArchivio(&r.a);
  EXPECT_EQ(voci, (QStringList{"01  Citta", "02  Nome", "03  Cap", "04  Importo"}));
  // The number that opens an entry is its place in the editor's order, not the field number: "01"
  // leads through the order table to field 3. Places outside 1 to 4 and an empty text give 0.
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, voci[0]), 3);
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, voci[3]), 4);
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, QStringLiteral("05  Altro")), 0);
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, QStringLiteral("00  Nulla")), 0);
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, QString()), 0);
  r.a.DatiCampi[2].CorrDaAttANum21_0Ana1Ric[0] = 9;  // beyond Arita
  EXPECT_EQ(NumeroCampoDaVoce(&r.a, voci[1]), 0);
}

TEST_F(AnalisiArchivioTest, CountsByTownIgnoringCase) {
  OpzioniGruppiArchivio o;
  o.campo = 3;
  const GruppiArchivio gruppi = CalcolaGruppiArchivio(&r.a, o);
  EXPECT_EQ(gruppi.selezionati, 5);
  ASSERT_EQ(gruppi.gruppi.size(), 3u);
  EXPECT_DOUBLE_EQ(gruppi.totale, 5);
  EXPECT_FALSE(gruppi.erroreNumeri);
  // Each group sits on its first element, which keeps ValidoGrd and holds the amount.
  const bool grd[] = {true, false, true, false, true, false};
  // True for Rossi, Verdi and Gialli, the first of Roma, Milano and the blank town. Bianchi and
  // Neri join Rossi's group, and Blu was never selected.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.elementi[std::size_t(i)].ValidoGrd, grd[i]) << i;
  EXPECT_DOUBLE_EQ(r.elementi[0].Valori().TotQta, 3);
  EXPECT_DOUBLE_EQ(r.elementi[0].Valori().TotCst, 0);

  platform::ModelloGriglia g;
  // The result is the last data row, here 3; the total goes on the row after it.
  EXPECT_EQ(RiempiGrigliaArchivio(g, &r.a, gruppi, 3, 0, false), 3);
  EXPECT_EQ(g.Righe(), 18);
  EXPECT_EQ(Riga(g, 0), (QStringList{"Analisi campo: Citta", "Numero", "%", "Grafico", "N."}));
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("Roma      "));  // the first element's spelling
  // 3 of the 5 selected records: 60%.
  EXPECT_EQ(Riga(g, 1), (QStringList{"Roma", "3", "60,0%", "Si", "1"}));
  EXPECT_EQ(Riga(g, 2), (QStringList{"Milano", "1", "20,0%", "Si", "2"}));
  // A blank field is a group like any other: it has a count, so it goes to the charts.
  EXPECT_EQ(Riga(g, 3), (QStringList{"", "1", "20,0%", "Si", "3"}));
  EXPECT_EQ(Riga(g, 4), (QStringList{"-   Totale", "5", "100,0%", "", ""}));
}

TEST_F(AnalisiArchivioTest, SumsOfANumericFieldWithABadAmount) {
  OpzioniGruppiArchivio o;
  o.campo = 3;
  o.campoSomma = 4;
  o.somma = true;
  const GruppiArchivio gruppi = CalcolaGruppiArchivio(&r.a, o);
  EXPECT_TRUE(gruppi.erroreNumeri);
  // Roma gives 10 + 5 + 3 = 18. "abc" adds nothing and raises the error flag, but the other
  // amounts are still summed.
  EXPECT_DOUBLE_EQ(gruppi.totale, 18);
  platform::ModelloGriglia g;
  RiempiGrigliaArchivio(g, &r.a, gruppi, 3, 0, false);
  EXPECT_EQ(Riga(g, 1), (QStringList{"Roma", "18", "100,0%", "Si", "1"}));
  // A zero amount is shown as empty cells. Milano still goes to the charts because it has a text.
  EXPECT_EQ(Riga(g, 2), (QStringList{"Milano", "", "", "Si", "2"}));
  // Blank text and no amount: out of the charts.
  EXPECT_EQ(Riga(g, 3), (QStringList{"", "", "", "No", "3"}));
  EXPECT_EQ(Riga(g, 4), (QStringList{"-   Totale", "18", "100,0%", "", ""}));

  // Divided by 2 for the display; by 0 not at all.
  RiempiGrigliaArchivio(g, &r.a, gruppi, 3, 2, false);
  EXPECT_EQ(Riga(g, 1)[1], QStringLiteral("9"));
  EXPECT_EQ(Riga(g, 4)[1], QStringLiteral("9"));
  RiempiGrigliaArchivio(g, &r.a, gruppi, 3, 0, false);
  EXPECT_EQ(Riga(g, 1)[1], QStringLiteral("18"));
  // The divisor touches only what is written in the grid. The amounts kept on the elements stay
  // whole, so the grid can be filled again with another divisor without a new calculation.
  EXPECT_DOUBLE_EQ(r.elementi[0].Valori().TotQta, 18);
}

TEST_F(AnalisiArchivioTest, KeysCutToTheFirstCharactersOrToARange) {
  OpzioniGruppiArchivio o;
  o.campo = 2;
  o.controllo = ControlloCampo::PrimiCaratteri;
  o.primi = 2;
  GruppiArchivio gruppi = CalcolaGruppiArchivio(&r.a, o);
  ASSERT_EQ(gruppi.gruppi.size(), 3u);  // 00100 and 00199 together, 20100, blank
  // Rossi, Bianchi and Neri share "00".
  EXPECT_DOUBLE_EQ(gruppi.gruppi[0]->Valori().TotQta, 3);

  o.campo = 1;
  o.controllo = ControlloCampo::CaratteriFra;
  // Positions are counted from 1 and both ends belong to the range: 2 to 3 of "Rossi" is "os".
  o.da = 2;
  o.a = 3;
  gruppi = CalcolaGruppiArchivio(&r.a, o);
  // "os" Rossi; "ia" Bianchi and Gialli; "er" Verdi and Neri.
  ASSERT_EQ(gruppi.gruppi.size(), 3u);
  // The key comes back in capitals, which is how spellings that differ only in case meet in one
  // group.
  EXPECT_EQ(ChiaveGruppoArchivio(&r.a, gruppi.gruppi[1], o), QStringLiteral("IA"));
  EXPECT_DOUBLE_EQ(gruppi.gruppi[1]->Valori().TotQta, 2);
  EXPECT_DOUBLE_EQ(gruppi.gruppi[2]->Valori().TotQta, 2);

  // No field chosen: ValidoGrd copied from the selection, no groups.
  o.campo = 0;
  gruppi = CalcolaGruppiArchivio(&r.a, o);
  EXPECT_TRUE(gruppi.gruppi.empty());
  EXPECT_TRUE(r.elementi[1].ValidoGrd);
  EXPECT_FALSE(r.elementi[5].ValidoGrd);
}

TEST_F(AnalisiArchivioTest, ChartLabelsAreCutTrimmedAndStarredWhenBlank) {
  // The cut comes before the trim: the first 15 characters end in a space, so 14 remain.
  EXPECT_EQ(EtichettaGrafico(QStringLiteral("Roma (Capitale d'Italia)"), 15),
            QStringLiteral("Roma (Capitale"));
  EXPECT_EQ(EtichettaGrafico(QStringLiteral("   "), 15), QStringLiteral("*"));
  EXPECT_EQ(EtichettaGrafico(QStringLiteral("Milano"), 15), QStringLiteral("Milano"));
}

TEST_F(AnalisiArchivioTest, ParameterFileLinesInTheirOrder) {
  ParametriAnalisiArchivio p;
  p.lunghezzaMax = true;
  p.crescente = true;
  p.ignoraMaiuscole = true;
  p.creaTitolo = false;
  p.campo = 2;
  p.titolo = QStringLiteral("Clienti per città");
  p.divisore = QStringLiteral("1.000");
  p.controllo = 1;
  p.grafico = 4;
  p.ordine = 1;
  p.lunghezza = 20;
  p.media = 5;
  p.primi = 2;
  p.sommaCampo = true;
  p.campoSomma = 3;
  const QStringList righe = RigheParametriArchivio(p);
  // 20 lines of values, 90 empty ones and a closing line.
  ASSERT_EQ(righe.size(), 20 + 90 + 1);
  const QStringList attese = {"1",     "",  "1", "",  "",   "1", "",  "2", "Clienti per città",
                              "1.000", "1", "4", "1", "20", "5", "2", "",  "",
                              "1",     "3"};
  EXPECT_EQ(righe.mid(0, 20), attese);
  for (int i = 20; i < 110; ++i) EXPECT_TRUE(righe[i].isEmpty());
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));

  // Starts as true so that the check proves the reader sets it to false.
  bool errore = true;
  const ParametriAnalisiArchivio q = LeggiRigheParametriArchivio(righe, errore);
  EXPECT_FALSE(errore);
  // Writing the parameters read and comparing the lines covers every value that reaches the file
  // without comparing the structures field by field.
  EXPECT_EQ(RigheParametriArchivio(q), righe);
}

TEST_F(AnalisiArchivioTest, TheWindowRunsChartsAndLoadsParameters) {
  TFormAnagrStat f(&r.a);
  EXPECT_EQ(f.ComboBox_Campo->count(), 4);
  // The headings are there before the first run.
  EXPECT_EQ(f.JvSg->Modello().Cella(1, 0), QStringLiteral("Valore"));
  f.ComboBox_Campo->setCurrentIndex(0);  // Citta
  f.Elabora();
  EXPECT_EQ(f.Edit_Titolo->text(), QStringLiteral("Analisi campo: Citta"));
  EXPECT_EQ(f.UltimaRigaDati(), 3);
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 2).trimmed(), QStringLiteral("Milano"));
  // Only the end of the status text is checked: the 5 selected records, without Blu.
  EXPECT_TRUE(f.Label_Stato->text().endsWith(QStringLiteral(" analizzati  5")));

  // With the sum field the bad amount is reported once.
  f.RadioButton_SommaCampo->setChecked(true);
  f.ComboBox_CampoSomma->setCurrentIndex(3);
  f.Elabora();
  EXPECT_EQ(Messaggi(QStringLiteral("Dati numerici errati")), 1);
  EXPECT_EQ(f.JvSg->Modello().Cella(1, 1), QStringLiteral("18"));

  // A parameter file whose field index is beyond the list selects the list's last field.
  QStringList righe = f.RigheParametri();
  righe[7] = QStringLiteral("9");
  bool errore = true;
  f.ApplicaRigheParametri(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(f.ComboBox_Campo->currentIndex(), 3);
}

TEST_F(AnalisiArchivioTest, ALookupTableDescribesEachGroup) {
  // Field 2 is Cap, so its values are looked up in this table.
  r.a.DatiCampi[2].NFTAB = QStringLiteral("TabCap");
  const QString file = PercorsoTabella(QStringLiteral("TabCap"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  {
    // The inner block closes the file, so its content is on disk before the window reads it. Lines
    // go in pairs: a key, then its description.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("00100\r\nRoma centro\r\n20100\r\nMilano\r\n");
  }
  TFormAnagrStat f(&r.a);
  f.ComboBox_Campo->setCurrentIndex(2);  // Cap
  f.Elabora();
  const auto& g = f.JvSg->Modello();
  // Four groups: 00100 (Rossi and Neri), 00199, 20100 and the blank one. 00199 is not in the table
  // and is shown without a description.
  ASSERT_EQ(f.UltimaRigaDati(), 4);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("00100 (Roma centro)"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("2"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("00199"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("20100 (Milano)"));
  EXPECT_EQ(g.Cella(0, 4).trimmed(), QString());
  EXPECT_EQ(EtichettaGrafico(g.Cella(0, 1), 15), QStringLiteral("00100 (Roma cen"));
}

// Save and load through the saved-configurations dialog under the tag "~05"; a bad number in
// the file is reported once with the file's name, after the other values were applied.
TEST_F(AnalisiArchivioTest, ParametersSavedAndLoadedThroughTheConfigurations) {
  QDir().mkpath(CartellaDatiUtente());
  // Prepares the answer to the configurations dialog, for saving and loading alike: type the name
  // and press the button. The name is captured by value because the handler runs after this
  // function has returned, when a reference could be to a text already gone.
  const auto scegli = [](const QString& nome) {
    Porta().gestori[QStringLiteral("FormScNfil")] = [nome](QDialog& d) {
      test::Scrivi(d, QStringLiteral("Edit1"), nome);
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
  };
  TFormAnagrStat f(&r.a);
  f.ComboBox_Campo->setCurrentIndex(2);
  f.Edit_Titolo->setText(QStringLiteral("Per CAP"));
  scegli(QStringLiteral("percap"));
  f.SalvaParametri();
  const QString file = CartellaDatiUtente() + QStringLiteral("/percap.~05");
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  ASSERT_GE(righe.size(), 20);
  EXPECT_EQ(righe[7], QStringLiteral("2"));
  EXPECT_EQ(righe[8], QStringLiteral("Per CAP"));
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));

  righe[13] = QStringLiteral("quindici");
  ASSERT_TRUE(platform::SalvaRigheTesto(file, righe));
  // A second window with its starting values, so the field and the title checked below can only
  // have come from the file.
  TFormAnagrStat g(&r.a);
  scegli(QStringLiteral("percap"));
  g.CaricaParametri();
  EXPECT_EQ(g.ComboBox_Campo->currentIndex(), 2);
  EXPECT_EQ(g.Edit_Titolo->text(), QStringLiteral("Per CAP"));
  int errati = 0;
  for (const auto& m : Porta().messaggi)
    if (m.testo.contains(QStringLiteral("Dati numerici errati")) &&
        m.testo.contains(QStringLiteral("/percap.~05"), Qt::CaseInsensitive))
      ++errati;
  EXPECT_EQ(errati, 1);
}

TEST_F(AnalisiArchivioTest, ExclusionCaptionsSpeakOfTheValue) {
  TFormAnagrStat f(&r.a);
  // The wording depends on the measure chosen, so the button is set first. Only the two ends of
  // the title are compared.
  f.RadioButton_Importi->setChecked(true);
  EXPECT_TRUE(f.GroupBox_Escludi->title().startsWith(
      QStringLiteral(" Escludere i risultati con il Valore ")));
  EXPECT_TRUE(f.GroupBox_Escludi->title().endsWith(QStringLiteral(" di ... ")));
  EXPECT_TRUE(f.Button_Escludi->toolTip().endsWith(QStringLiteral(" di … dall'analisi attuale")));
}

// The road from an empty data folder: the window shown, "Elabora", then the chart data file
// for a single chart and for a comparison window in the mode "valori medi".
TEST_F(AnalisiArchivioTest, TheRoadWritesTheChartDataFile) {
  TFormAnagrStat f(&r.a);
  bool mostrata = false;
  // The handler is keyed by the window's name, which is what makes the cast to TFormAnagrStat
  // right.
  Porta().gestori[QStringLiteral("TFormAnagrStat")] = [&mostrata](QDialog& d) {
    auto& w = static_cast<TFormAnagrStat&>(d);
    // Rejects the dialog however the handler ends. A failed ASSERT returns at once, and without
    // this the modal window would stay open and MostraModale would not return.
    struct Chiudi {
      QDialog& d;
      ~Chiudi() { d.reject(); }
    } chiudi{d};
    mostrata = true;
    w.ComboBox_Campo->setCurrentIndex(0);
    w.Button_Elabora->click();
    EXPECT_TRUE(w.ScriviDatiGraficoArchivio(false));
    QStringList righe;
    ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), righe));
    while (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    // The title, then a label and a value for each group; the blank town becomes "*".
    EXPECT_EQ(righe, (QStringList{"Analisi campo: Citta", "Roma", "3", "Milano", "1", "*", "1"}));

    w.RadioGroup_Grafico->Pulsante(1)->click();
    EXPECT_TRUE(w.ScriviDatiGraficoArchivio(true));
    ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), righe));
    while (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    // The comparison file keeps the first series and adds a second with the same labels. Its
    // values match the running means rounded to whole numbers: 3, then 4 / 2 = 2, then 5 / 3,
    // shown as 2.
    EXPECT_EQ(righe, (QStringList{"Analisi campo: Citta", "Roma", "3", "Milano", "1", "*", "1",
                                  "Roma", "3", "Milano", "2", "*", "2"}));

    // The menu's bar chart writes the file again and opens its window.
    w.RadioGroup_Grafico->Pulsante(0)->click();
    w.EseguiGrafico(ComandoGrafico::Barre);
  };
  bool grafico = false;
  // Registered after the analysis window's handler but before MostraModale, so it is ready when
  // that handler opens the chart from inside the first dialog.
  Porta().gestori[QStringLiteral("TFormGbar")] = [&grafico](QDialog& d) {
    grafico = true;
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), righe));
    EXPECT_EQ(righe.mid(0, 3), (QStringList{"Analisi campo: Citta", "Roma", "3"}));
    d.reject();
  };
  platform::MostraModale(f);
  // The flags show that both handlers ran; otherwise the checks inside them could be skipped and
  // the test would still pass.
  EXPECT_TRUE(mostrata);
  EXPECT_TRUE(grafico);
}

// The print copies the grid into the print preview's grid and shows the preview.
TEST_F(AnalisiArchivioTest, ThePrintShowsTheGrid) {
  TFormAnagrStat f(&r.a);
  f.ComboBox_Campo->setCurrentIndex(0);
  f.Elabora();
  bool anteprima = false;
  Porta().gestori[QStringLiteral("FormAntStGrf")] = [&anteprima](QDialog& d) {
    anteprima = true;
    const platform::Griglia& g = GrigliaAnteprima();
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("Analisi campo: Citta"));
    EXPECT_EQ(g.Cella(0, 2).trimmed(), QStringLiteral("Milano"));
    // Row 4 is the total, after the three towns, so the copy reaches the end of the table.
    EXPECT_EQ(g.Cella(0, 4), QStringLiteral("-   Totale"));
    d.reject();
  };
  f.StampaDati();
  EXPECT_TRUE(anteprima);
}

TEST_F(AnalisiArchivioTest, TheWindowFitsTheScreen) {
  TFormAnagrStat f(&r.a);
  EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
}

// Without a confirmed selection the window does not open (a window shown without its handler
// would fail the test).
TEST_F(AnalisiArchivioTest, NoSelectionConfirmedOpensNoWindow) {
  {
    auto facoltativo = Porta().Facoltativo();
    Porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) { d.reject(); };
  }
  // The first call stops at the rejected search, the second at the null registry; neither may
  // reach the analysis window.
  AnalisiDatiArchivio(&r.a);
  AnalisiDatiArchivio(nullptr);
  EXPECT_EQ(Porta().gestoriChiamati.count(QStringLiteral("TFormAnagrStat")), 0u);
}

}  // namespace
}  // namespace qo
