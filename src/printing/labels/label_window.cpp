/*
 * Shows a modal window in which a label layout is edited, previewed and printed, either for the
 * elements of an archive or for the lines of a document. The working copy of the layout is the
 * global ParametriEtichette: MostraParametriEtichette loads a layout file into it and then into
 * the controls, and MemorizzaParametriEtichette carries the controls back before saving, preview
 * or printing. Item grids map one row to one printed item, while a separate grid holds copy counts
 * computed from the document. ApriStampaEtichette is the way in: it checks access, picks the
 * layout file, fills the window and restores the archive's element list afterwards.
 */
#include "printing/labels/label_window.h"

#include "documents/store/document.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/dialogs/choice_dialogs.h"
#include "printing/labels/label_services.h"
#include "printing/labels/label_values.h"
#include "printing/layout/layout_measures.h"
#include "printing/preview/page_preview_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/services/registry_services.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>

namespace qo {

// Keeps the state of the "Modifica N. copie e/o Note" box between two openings of the window. The
// constructor reads it, the box's handler writes it, and ApriStampaEtichette stores it once more
// on closing.
bool ModificaCopieEtichette = false;
// One item row as text, written by CopiaRigaEtichetta and read by IncollaRigaEtichetta. Being a
// global it outlives the window, so a row can be copied from one layout and pasted into another.
QString AppuntiRigaEtichette;

namespace {

QString EtcInteroCella(int v) {
  return FormattaNumero(0, true, v);
}
// True is written as "S" and false as an empty cell. VoceDaCelleEtichetta reads the same cells
// back through SNInFlag, so the two must agree.
QString EtcFlagCella(bool v) {
  return v ? QStringLiteral("S") : QString();
}

// An empty cell counts as 0 and is no error, while text that cannot be converted gives 0 and
// raises errati. The flag is raised and never lowered here, so one variable can collect the result
// of many calls; the caller must start it at false.
int EtcLeggiIntero(const QString& t, bool& errati) {
  if (t.trimmed().isEmpty()) return 0;
  bool errore = false;
  const int n = ConvertiInteroFlag(t, errore);
  errati = errati || errore;
  return errore ? 0 : n;
}
// Follows the same rules as EtcLeggiIntero for measures: blank is a plain 0, bad text is 0 with
// errati raised. A result of 0 alone therefore doesn't tell whether the text was good.
double EtcLeggiReale(const QString& t, bool& errati) {
  if (t.trimmed().isEmpty()) return 0;
  bool errore = false;
  const double v = ConvertiRealeFlag(t, 11, errore);
  errati = errati || errore;
  return errore ? 0 : v;
}

// The order is a contract. Column 0 is the row number, column 1 the name, and columns 2 to 17 are
// the sixteen values in the order of CelleVoceEtichetta. EtcColoraCella also works from these
// words, so renaming a heading changes how its column looks.
const QStringList& EtcIntestazioniGriglia() {
  static const QStringList h = {
      QStringLiteral("N."),      QStringLiteral("Campo"),     QStringLiteral("Lung"),
      QStringLiteral("X"),       QStringLiteral("Y"),         QStringLiteral("Carattere"),
      QStringLiteral("Stile"),   QStringLiteral("Dim"),       QStringLiteral("Colore"),
      QStringLiteral("Allinea"), QStringLiteral("Disattiva"), QStringLiteral("H cb"),
      QStringLiteral("X cb"),    QStringLiteral("Y cb"),      QStringLiteral("S cb"),
      QStringLiteral("Dis cb"),  QStringLiteral("Prefisso"),  QStringLiteral("Suffisso")};
  return h;
}

// The look of a cell of the item and copies grids: the text of the position columns coloured
// by their heading (a capital X dark red, Y dark blue, L red), text columns on the left and
// numbers on the right, rows alternating white and the alternate-row colour, the font, switch
// and prefix columns a shade darker and the name column slightly darker.
void EtcColoraCella(const platform::Griglia& g, int colonna, int riga, platform::AspettoCella& a) {
  const QString titolo = g.Cella(colonna, 0);
  int testo = 0;
  // The search is case-sensitive, which is what makes single letters usable: "Lung" has a capital
  // L and turns red, while "Allinea" and "Colore" have only small ones and stay black. "X cb" and
  // "Y cb" take the same colours as "X" and "Y".
  if (titolo.contains(u'X'))
    testo = ColoreRGB(128, 0, 0);
  else if (titolo.contains(u'Y'))
    testo = ColoreRGB(0, 0, 128);
  else if (titolo.contains(u'L'))
    testo = ColoreRGB(255, 0, 0);
  bool testuale = false;
  // Part of a heading is enough for a match, so a longer heading that holds one of these words,
  // such as one with a number after "Note", is treated as text too.
  for (const char* parola : {"Campo", "Carattere", "Note", "Descrizione", "Prefisso", "Suffisso"})
    testuale = testuale || titolo.contains(QLatin1String(parola));
  // Row 1 is white, row 2 takes the alternate colour, row 3 is white again. The shading below
  // starts from this value, so the stripes remain visible in the darker columns.
  int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
  if (titolo == QLatin1String("Carattere") || titolo == QLatin1String("Disattiva") ||
      titolo == QLatin1String("Prefisso"))
    sfondo = CambiaLuminosita(sfondo, -12);
  else if (titolo == QLatin1String("Campo"))
    sfondo = CambiaLuminosita(sfondo, -6);
  DisegnaCellaGriglia(g, colonna, riga, false, !testuale, a, sfondo, testo, -1);
}

QLineEdit* EtcEdit(QWidget* genitore, const char* nome) {
  auto* e = platform::CreaControllo<QLineEdit>(genitore, nome);
  e->setMaximumWidth(90);
  return e;
}

QLabel* EtcEtichetta(QWidget* genitore, const QString& testo) {
  return new QLabel(testo, genitore);
}

}  // namespace

// The texts for the key box beside the constants grid. BitBtn_aggiungiClick takes what stands
// before the first "=" as the key, so each line must begin with the key and have no earlier "=".
QStringList ChiaviEtichetteCostanti() {
  QStringList r = {QStringLiteral("[CEnn]  =  Campo anagrafica (tab \"Campi\")"),
                   QStringLiteral("[TSnn]  =  Campo Testata documento (tab \"Testata doc.\")"),
                   QStringLiteral("[DTnn]  =  Campo Dettaglio documento (tab \"Dettaglio doc.\")"),
                   QStringLiteral("[DBnn]  =  Campo contenuto nell'eventuale Distinta base"),
                   QStringLiteral("[AG1]   =  Progressivo N. copie"),
                   QStringLiteral("[AG2]   =  Totale N. copie"),
                   QStringLiteral("[AG3]   =  Divisore N. copie"),
                   QStringLiteral("[AG4]   =  Tipo Codice a Barre utilizzato")};
  // QString::arg replaces both places marked %1, so k = 3 gives "[NOTE-3]" and "Note-3" in the
  // same line.
  for (int k = 1; k <= 7; ++k)
    r << QStringLiteral("[NOTE-%1]   =  Stampa il dato della colonna Note-%1").arg(k);
  r << QStringLiteral(
           "[RIFE-4]   =  Stampa il dato della colonna Riferimento nel Lancio della "
           "Produzione")
    << QStringLiteral(
           "[N-PF-5]   =  Stampa il riferimento al Numero del Prodotto Finito nel "
           "Lancio della Produzione")
    << QStringLiteral("[PSPE-6]   =  Stampa il Peso Specifico nel Lancio della Produzione")
    << QStringLiteral("[PTOT-7]   =  Stampa il Peso Totale nel Lancio della Produzione");
  return r;
}

// Column 0, the row number, is left out and the other seventeen cells are each followed by "|".
// The result always holds exactly seventeen separators, however short the list passed in, because
// a missing cell is written as empty text.
QString CopiaRigaEtichetta(const QStringList& celle) {
  QString r;
  for (int c = 1; c <= 17; ++c) {
    QString t = c < celle.size() ? TogliControlli(celle[c]) : QString();
    // A "|" typed in a cell would be read as a separator when pasting and push the later values
    // one column to the right, so it becomes a space.
    t.replace(u'|', u' ');
    r += t + u'|';
  }
  return r;
}

// Lays the copied fields over a row and returns the new row, always at least 18 cells long. For
// the constants grid the pasting starts at column 1, whose text belongs to the item. For the other
// grids the first field is dropped and pasting starts at column 2, so the row keeps its own field
// name. Columns for which the clipboard has no field keep their old text.
QStringList IncollaRigaEtichetta(const QStringList& celle, const QString& appunti, bool costanti) {
  QStringList r = celle;
  while (r.size() < 18) r << QString();
  QStringList campi = appunti.split(u'|');
  if (!costanti && !campi.isEmpty()) campi.removeFirst();
  const int prima = costanti ? 1 : 2;
  // The text ends with a separator, so it splits into 18 pieces with an empty last one. With
  // constants, pieces 0 to 16 go to columns 1 to 17 and the bound stops the last. Otherwise 17
  // pieces remain after the removal and pieces 0 to 15 fill columns 2 to 17.
  for (int i = 0; i < campi.size() && prima + i <= 17; ++i) r[prima + i] = campi[i];
  return r;
}

// Turns an item into sixteen cells, where cell i belongs in grid column i + 2.
// VoceDaCelleEtichetta reads by the same positions, so a value added or moved here must move there
// and in the headings as well.
QStringList CelleVoceEtichetta(const RecParEtc2& v) {
  return {EtcInteroCella(v.Lung1),
          TestoMisura(v.x1),
          TestoMisura(v.y1),
          v.Cart1,
          EtcInteroCella(v.Styl1),
          EtcInteroCella(v.Size1),
          EtcInteroCella(v.Colr1),
          EtcInteroCella(v.Alln1),
          EtcFlagCella(v.DisParamOk),
          TestoMisura(v.hCodBar),
          TestoMisura(v.xCodBar),
          TestoMisura(v.yCodBar),
          TestoMisura(v.sCodBar),
          EtcFlagCella(v.DisCodBarOk),
          v.Prefisso,
          v.Suffisso};
}

// The inverse of CelleVoceEtichetta: index 0 is the "Lung" column of the grid, index 15 the
// "Suffisso" column. A number that cannot be read becomes 0 and raises errati, which is passed on
// to the caller and not reset here.
RecParEtc2 VoceDaCelleEtichetta(const QStringList& celle, bool& errati) {
  // A list that is too short reads as empty cells, giving zeros, false flags and empty text
  // instead of an access past the end.
  const auto c = [&](int i) { return i < celle.size() ? celle[i] : QString(); };
  RecParEtc2 v;
  v.Lung1 = EtcLeggiIntero(c(0), errati);
  v.x1 = EtcLeggiReale(c(1), errati);
  v.y1 = EtcLeggiReale(c(2), errati);
  // The font name is trimmed, but the prefix and suffix below are taken as typed, because a space
  // at their edge is part of what they add to the printed value.
  v.Cart1 = c(3).trimmed();
  v.Styl1 = EtcLeggiIntero(c(4), errati);
  v.Size1 = EtcLeggiIntero(c(5), errati);
  v.Colr1 = EtcLeggiIntero(c(6), errati);
  v.Alln1 = EtcLeggiIntero(c(7), errati);
  v.DisParamOk = SNInFlag(c(8));
  v.hCodBar = EtcLeggiReale(c(9), errati);
  v.xCodBar = EtcLeggiReale(c(10), errati);
  v.yCodBar = EtcLeggiReale(c(11), errati);
  v.sCodBar = EtcLeggiReale(c(12), errati);
  v.DisCodBarOk = SNInFlag(c(13));
  v.Prefisso = c(14);
  v.Suffisso = c(15);
  return v;
}

// Builds the controls, connects them and adapts them to the mode; it loads no layout, so
// MostraParametriEtichette must follow before the window is shown. A null documento means archive
// mode. The archive itself may be null here, and the code that uses it tests for that. The
// handlers are connected before the values are loaded, so loading runs them too, and some of them
// test isVisible for this reason.
TFormStEtic::TFormStEtic(RecArchivio* archivio, bool stampa, Documento* documento,
                         bool schedaTestata, bool singolo, const QString& titoliNote,
                         QWidget* parent)
    : FinestraModale(parent, "FormStEtic", QStringLiteral("Stampa Etichette")),
      archivio_(archivio),
      stampa_(stampa),
      documento_(documento),
      schedaTestata_(schedaTestata),
      singolo_(singolo),
      titoliNote_(titoliNote) {
  MantieniGeometria();
  using platform::CreaControllo;
  using platform::LayoutColonna;
  using platform::LayoutRiga;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // --- "Stampa"
  tabStampa_ = new QWidget;
  auto* copie = CreaControllo<QGroupBox>(tabStampa_, "GroupBox_copie",
                                         QStringLiteral("Numero di copie etichette"));
  RadioButton_esatt =
      CreaControllo<QRadioButton>(copie, "RadioButton_esatt", QStringLiteral("esattamente:"));
  NumberBox1 = platform::CreaCasellaNumero(copie, "NumberBox1", 0, 999999);
  RadioButton_campo = CreaControllo<QRadioButton>(copie, "RadioButton_campo",
                                                  QStringLiteral("pari al valore del campo:"));
  ComboBox1 = CreaControllo<QComboBox>(copie, "ComboBox1");
  ComboBox1->setMinimumWidth(260);
  RadioButton_qta = CreaControllo<QRadioButton>(
      copie, "RadioButton_qta",
      QStringLiteral("pari al valore della \"Quantità\" contenuta nel documento"));
  RadioButton_colli = CreaControllo<QRadioButton>(
      copie, "RadioButton_colli",
      QStringLiteral("pari al valore dei \"N. colli\" contenuti nel documento"));
  CheckBox_molt = CreaControllo<QCheckBox>(
      copie, "CheckBox_molt", QStringLiteral("Moltiplicare per il contenuto nel seguente campo:"));
  copie->setLayout(LayoutColonna({LayoutRiga({RadioButton_esatt, NumberBox1, platform::Elastico{}}),
                                  LayoutRiga({RadioButton_campo, platform::Elastico{}}),
                                  RadioButton_qta, RadioButton_colli, CheckBox_molt,
                                  LayoutRiga({ComboBox1, platform::Elastico{}})}));
  CheckBox_usato = CreaControllo<QCheckBox>(
      tabStampa_, "CheckBox_usato", QStringLiteral("Primo foglio etichette utilizzato in parte"));
  SpinEdit_usate = platform::CreaCasellaNumero(tabStampa_, "SpinEdit_usate", 0, 900);
  CheckBox_dividi = CreaControllo<QCheckBox>(tabStampa_, "CheckBox_dividi",
                                             QStringLiteral("Dividere il numero di copie per ..."));
  Edit_divisore = EtcEdit(tabStampa_, "Edit_divisore");
  CheckBox_eccesso = CreaControllo<QCheckBox>(tabStampa_, "CheckBox_eccesso",
                                              QStringLiteral("arrotonda per eccesso"));
  CheckBox_magg = CreaControllo<QCheckBox>(tabStampa_, "CheckBox_magg",
                                           QStringLiteral("dividi solo se maggiore"));
  auto* evidenzia =
      CreaControllo<QGroupBox>(tabStampa_, "GroupBox_evidenzia", QStringLiteral("Evidenziare:"));
  CheckBox_dati =
      CreaControllo<QCheckBox>(evidenzia, "CheckBox_dati", QStringLiteral("Lo spazio dei dati"));
  CheckBox_taglio = CreaControllo<QCheckBox>(evidenzia, "CheckBox_taglio",
                                             QStringLiteral("Il taglio delle etichette"));
  CheckBox_pagina = CreaControllo<QCheckBox>(evidenzia, "CheckBox_pagina",
                                             QStringLiteral("Dimensione utile pagina"));
  CheckBox_anche =
      CreaControllo<QCheckBox>(evidenzia, "CheckBox_anche", QStringLiteral("anche in stampa"));
  evidenzia->setLayout(
      LayoutRiga({CheckBox_dati, CheckBox_taglio, CheckBox_pagina, CheckBox_anche}));
  CheckBox_pausa = CreaControllo<QCheckBox>(tabStampa_, "CheckBox_pausa",
                                            QStringLiteral("Pausa inserimento fogli:  ogni"));
  SpinEdit_fogli = platform::CreaCasellaNumero(tabStampa_, "SpinEdit_fogli", 0, 9999);
  CheckBox_tronca =
      CreaControllo<QCheckBox>(tabStampa_, "CheckBox_tronca",
                               QStringLiteral("Tronca i dati che non rientrano nel loro spazio"));
  CheckBox_blocca = CreaControllo<QCheckBox>(
      tabStampa_, "CheckBox_blocca", QStringLiteral("Blocca il salto pagina della stampante"));
  ComboBox_St = CreaControllo<QComboBox>(tabStampa_, "ComboBox_St");
  // The position in this list is what the layout stores as OrientamentoFoglio: 0 any, 1
  // horizontal, 2 vertical. Changing the order would change the meaning of saved layouts.
  ComboBox_St->addItems(
      {QStringLiteral("Qualsiasi"), QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
  Label_file = CreaControllo<QLabel>(tabStampa_, "Label_file");
  Edit3 = CreaControllo<QLineEdit>(tabStampa_, "Edit3");
  BitBtn_cambia =
      CreaControllo<QPushButton>(tabStampa_, "BitBtn_cambia", QStringLiteral("Cambia ..."));
  BitBtn_sfogliaO =
      CreaControllo<QPushButton>(tabStampa_, "BitBtn_sfogliaO", QStringLiteral("Sfoglia ... O"));
  LayoutPaginaScorrevole(
      tabStampa_,
      LayoutColonna(
          {copie, LayoutRiga({CheckBox_usato, SpinEdit_usate, platform::Elastico{}}),
           LayoutRiga({CheckBox_dividi, Edit_divisore, CheckBox_eccesso, CheckBox_magg,
                       platform::Elastico{}}),
           evidenzia,
           LayoutRiga({CheckBox_pausa, SpinEdit_fogli,
                       EtcEtichetta(tabStampa_, QStringLiteral("fogli")), platform::Elastico{}}),
           CheckBox_tronca, CheckBox_blocca,
           LayoutRiga({EtcEtichetta(tabStampa_, QStringLiteral("Orientamento")), ComboBox_St,
                       platform::Elastico{}}),
           Label_file, LayoutRiga({Edit3, BitBtn_cambia, BitBtn_sfogliaO}), platform::Elastico{}}));
  PageControl1->addTab(tabStampa_, QStringLiteral("Stampa"));

  // --- Item grids.
  const auto creaGriglia = [&](QWidget* pagina, const char* nome, int righe) {
    auto* g = new platform::Griglia(pagina, nome, 18, righe + 1, 1, 1);
    for (int c = 0; c < 18; ++c) g->Modello().ImpostaCella(c, 0, EtcIntestazioniGriglia()[c]);
    for (int r = 1; r <= righe; ++r) g->Modello().ImpostaCella(0, r, QString::number(r));
    g->ImpostaModifica(true);
    return g;
  };
  tabCampi_ = new QWidget;
  StringGrid1 = creaGriglia(tabCampi_, "StringGrid1", VociCampiEtichetta);
  platform::LayoutFinestra(tabCampi_, {StringGrid1});
  PageControl1->addTab(tabCampi_, QStringLiteral("Campi"));

  tabCostanti_ = new QWidget;
  StringGrid2 = creaGriglia(tabCostanti_, "StringGrid2", VociAltreEtichetta);
  ComboBox_AG = CreaControllo<QComboBox>(tabCostanti_, "ComboBox_AG");
  ComboBox_AG->addItems(ChiaviEtichetteCostanti());
  BitBtn_aggiungi =
      CreaControllo<QPushButton>(tabCostanti_, "BitBtn_aggiungi", QStringLiteral("+"));
  BitBtn_tabCost =
      CreaControllo<QPushButton>(tabCostanti_, "BitBtn_tabCost", QStringLiteral("Tabella chiavi"));
  platform::LayoutFinestra(tabCostanti_,
                           {StringGrid2, LayoutRiga({ComboBox_AG, BitBtn_aggiungi, BitBtn_tabCost,
                                                     platform::Elastico{}})});
  PageControl1->addTab(tabCostanti_, QStringLiteral("Costanti"));

  // --- "Cod. a barre"
  auto* tabCodice = new QWidget;
  CheckBox_codice = CreaControllo<QCheckBox>(
      tabCodice, "CheckBox_codice", QStringLiteral("Stampare il codice a barre sull'etichetta"));
  auto* valore = CreaControllo<QGroupBox>(tabCodice, "GroupBox_valoreCodice",
                                          QStringLiteral("Valore del codice"));
  RadioButton_codCampo = CreaControllo<QRadioButton>(valore, "RadioButton_codCampo",
                                                     QStringLiteral("il contenuto del campo"));
  SpinEdit_codCampo = platform::CreaCasellaNumero(valore, "SpinEdit_codCampo", 0, MaxCampiArchivio);
  RadioButton_codDato =
      CreaControllo<QRadioButton>(valore, "RadioButton_codDato", QStringLiteral("il dato ..."));
  Edit_codDato = CreaControllo<QLineEdit>(valore, "Edit_codDato");
  BitBtn_tabCodBar =
      CreaControllo<QPushButton>(valore, "BitBtn_tabCodBar", QStringLiteral("Tabella chiavi"));
  valore->setLayout(
      LayoutColonna({LayoutRiga({RadioButton_codCampo, SpinEdit_codCampo, platform::Elastico{}}),
                     LayoutRiga({RadioButton_codDato, Edit_codDato, BitBtn_tabCodBar})}));
  gruppoValoreCodice_ = valore;
  auto* tipo = CreaControllo<QGroupBox>(tabCodice, "GroupBox_tipo", QStringLiteral("Tipo codice"));
  // The group is kept as a member because AggiornaVisibilita shows it by two conditions at once,
  // the bar code being wanted and a maker of other kinds being present.
  GroupBox_tipo = tipo;
  RadioButton_ean =
      CreaControllo<QRadioButton>(tipo, "RadioButton_ean", QStringLiteral("EAN8 o EAN13"));
  RadioButton_altro =
      CreaControllo<QRadioButton>(tipo, "RadioButton_altro", QStringLiteral("Altro ---"));
  ComboBox_tipo2D = CreaControllo<QComboBox>(tipo, "ComboBox_tipo2D");
  // The index is stored as TipoCodice2D and limited to 0 to 4 on loading, so a sixth entry needs
  // that limit raised as well.
  ComboBox_tipo2D->addItems({QStringLiteral("Codice QR"), QStringLiteral("Data Matrix (ECC200)"),
                             QStringLiteral("Maxicode"), QStringLiteral("Code 128"),
                             QStringLiteral("Personalizzato")});
  tipo->setLayout(
      LayoutRiga({RadioButton_ean, RadioButton_altro, ComboBox_tipo2D, platform::Elastico{}}));
  auto* dati = CreaControllo<QGroupBox>(tabCodice, "GroupBox_datiCodice",
                                        QStringLiteral("Posizione e dimensioni"));
  gruppoDatiCodice_ = dati;
  SpinEdit_codX = platform::CreaCasellaNumero(dati, "SpinEdit_codX", 0, 9999);
  SpinEdit_codY = platform::CreaCasellaNumero(dati, "SpinEdit_codY", 0, 9999);
  SpinEdit_codAltezza = platform::CreaCasellaNumero(dati, "SpinEdit_codAltezza", 0, 9999);
  SpinEdit_codLarghezza = platform::CreaCasellaNumero(dati, "SpinEdit_codLarghezza", 0, 9999);
  Edit_modulo = EtcEdit(dati, "Edit_modulo");
  SpinEdit_riduzione = platform::CreaCasellaNumero(dati, "SpinEdit_riduzione", 0, 100);
  SpinEdit_lungMax = platform::CreaCasellaNumero(dati, "SpinEdit_lungMax", 0, 9999);
  CheckBox_cifre = CreaControllo<QCheckBox>(dati, "CheckBox_cifre",
                                            QStringLiteral("Stampare cifre codice a barre"));
  dati->setLayout(platform::LayoutModulo(
      {{EtcEtichetta(dati, QStringLiteral("X")), SpinEdit_codX},
       {EtcEtichetta(dati, QStringLiteral("Y")), SpinEdit_codY},
       {EtcEtichetta(dati, QStringLiteral("Altezza")), SpinEdit_codAltezza},
       {EtcEtichetta(dati, QStringLiteral("Larghezza codice")), SpinEdit_codLarghezza},
       {EtcEtichetta(dati, QStringLiteral("Spessore modulo nominale")), Edit_modulo},
       {EtcEtichetta(dati, QStringLiteral(
                               "% di riduzione modulo: per st. aghi (30), InkJet (15), Laser (0)")),
        SpinEdit_riduzione},
       {EtcEtichetta(dati, QStringLiteral("Lunghezza massima codice")), SpinEdit_lungMax},
       {nullptr, CheckBox_cifre}}));
  LayoutPaginaScorrevole(
      tabCodice, LayoutColonna({CheckBox_codice, valore, tipo, dati, platform::Elastico{}}));
  PageControl1->addTab(tabCodice, QStringLiteral("Cod. a barre"));

  // --- "Dimensioni"
  auto* tabDim = new QWidget;
  tabDim->setObjectName(QStringLiteral("TabSheet_dim"));
  Edit_altezzaPag = EtcEdit(tabDim, "Edit_altezzaPag");
  Edit_larghezzaPag = EtcEdit(tabDim, "Edit_larghezzaPag");
  Edit_spazioIniz = EtcEdit(tabDim, "Edit_spazioIniz");
  Edit_spazioSin = EtcEdit(tabDim, "Edit_spazioSin");
  // The number of columns stops at MarginiEtichetta because each column has its own entry in the
  // margin arrays. The number of rows below may go higher; RiempiMargini then offers margins for
  // the first MarginiEtichetta rows only.
  SpinEdit_colonne = platform::CreaCasellaNumero(tabDim, "SpinEdit_colonne", 0, MarginiEtichetta);
  SpinEdit_righe = platform::CreaCasellaNumero(tabDim, "SpinEdit_righe", 0, 999);
  Edit_passoOrizz = EtcEdit(tabDim, "Edit_passoOrizz");
  Edit_passoVert = EtcEdit(tabDim, "Edit_passoVert");
  Edit_fattore = EtcEdit(tabDim, "Edit_fattore");
  ComboBox_allinea = CreaControllo<QComboBox>(tabDim, "ComboBox_allinea");
  // Stored by position as AllineamentoTesto, with 0 for left, 1 for centred and 2 for right.
  ComboBox_allinea->addItems(
      {QStringLiteral("a sinistra"), QStringLiteral("centrato"), QStringLiteral("a destra")});
  BitBtn_calcOrizz =
      CreaControllo<QPushButton>(tabDim, "BitBtn_calcOrizz", QStringLiteral("Calcola"));
  BitBtn_calcVert =
      CreaControllo<QPushButton>(tabDim, "BitBtn_calcVert", QStringLiteral("Calcola"));
  SpinEdit_moltDim = platform::CreaCasellaNumero(tabDim, "SpinEdit_moltDim", -999999, 999999);
  SpinEdit_lungDim = platform::CreaCasellaNumero(tabDim, "SpinEdit_lungDim", -999999, 999999);
  // These two boxes are never seen but still carry values: loading puts MoltiplicatoreDimensioni
  // and LunghezzaDimensioni into them and saving reads them back. Without them the two values of
  // the layout would be lost at the first save.
  SpinEdit_moltDim->hide();
  SpinEdit_lungDim->hide();
  // Each margin grid starts with a heading and one row. RiempiMargini later gives it one row per
  // label column or row, with the margin for number i in cell (1, i).
  StringGrid_mc = new platform::Griglia(tabDim, "StringGrid_mc", 2, 2, 1, 1);
  StringGrid_mr = new platform::Griglia(tabDim, "StringGrid_mr", 2, 2, 1, 1);
  StringGrid_mc->ImpostaModifica(true);
  StringGrid_mr->ImpostaModifica(true);
  StringGrid_mc->Modello().ImpostaCella(1, 0, QStringLiteral("mm"));
  StringGrid_mr->Modello().ImpostaCella(1, 0, QStringLiteral("mm"));
  auto* moduloDim = platform::LayoutModulo(
      {{EtcEtichetta(tabDim, QStringLiteral("Altezza utile pagina")), Edit_altezzaPag},
       {EtcEtichetta(tabDim, QStringLiteral("Larghezza utile pagina")), Edit_larghezzaPag},
       {EtcEtichetta(tabDim, QStringLiteral("Spazio iniziale")), Edit_spazioIniz},
       {EtcEtichetta(tabDim, QStringLiteral("Spazio a sinistra")), Edit_spazioSin},
       {EtcEtichetta(tabDim, QStringLiteral("Numero di colonne")), SpinEdit_colonne},
       {EtcEtichetta(tabDim, QStringLiteral("Numero di righe per pagina")), SpinEdit_righe},
       {EtcEtichetta(tabDim, QStringLiteral("Larghezza (passo fra) etichette")), Edit_passoOrizz},
       {BitBtn_calcOrizz, nullptr},
       {EtcEtichetta(tabDim, QStringLiteral("Altezza (passo fra) etichette")), Edit_passoVert},
       {BitBtn_calcVert, nullptr},
       {EtcEtichetta(tabDim, QStringLiteral("Fattore di stampa (0)")), Edit_fattore},
       {EtcEtichetta(tabDim, QStringLiteral("Allineamento testo")), ComboBox_allinea}});
  LayoutPaginaScorrevole(
      tabDim,
      LayoutColonna(
          {EtcEtichetta(tabDim, QStringLiteral("Esprimere tutte le misure in mm")),
           LayoutRiga(
               {moduloDim,
                LayoutColonna({EtcEtichetta(tabDim, QStringLiteral("Margine sinistro etichette")),
                               StringGrid_mc}),
                LayoutColonna({EtcEtichetta(tabDim, QStringLiteral("Margine superiore etichette")),
                               StringGrid_mr})})}));
  PageControl1->addTab(tabDim, QStringLiteral("Dimensioni"));

  // --- "Immagini"
  auto* tabImg = new QWidget;
  auto* moduloImg = new QGridLayout;
  static const char* const nomiCheck[] = {"CheckBox_img1", "CheckBox_img2", "CheckBox_img3",
                                          "CheckBox_img4"};
  static const char* const nomiEdit[] = {"Edit_img1", "Edit_img2", "Edit_img3", "Edit_img4"};
  static const char* const nomiBtn[] = {"BitBtn_img1", "BitBtn_img2", "BitBtn_img3", "BitBtn_img4"};
  // The four boxes of an image run X1, X2, Y1, Y2. The headings, loading and saving all use this
  // index order, so index 1 is the second X and not the first Y.
  static const char* const nomiSpin[4][4] = {
      {"SpinEdit_img1x1", "SpinEdit_img1x2", "SpinEdit_img1y1", "SpinEdit_img1y2"},
      {"SpinEdit_img2x1", "SpinEdit_img2x2", "SpinEdit_img2y1", "SpinEdit_img2y2"},
      {"SpinEdit_img3x1", "SpinEdit_img3x2", "SpinEdit_img3y1", "SpinEdit_img3y2"},
      {"SpinEdit_img4x1", "SpinEdit_img4x2", "SpinEdit_img4y1", "SpinEdit_img4y2"}};
  static const char* const nomiFoto[] = {"SpinEdit_fotox1", "SpinEdit_fotox2", "SpinEdit_fotoy1",
                                         "SpinEdit_fotoy2"};
  const QStringList titoliXY = {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("Y1"),
                                QStringLiteral("Y2")};
  // The coordinates occupy layout columns 3 to 6, after the check box, the file name and the
  // browse button.
  for (int j = 0; j < 4; ++j) moduloImg->addWidget(EtcEtichetta(tabImg, titoliXY[j]), 0, 3 + j);
  for (int k = 0; k < 4; ++k) {
    // Image k sits in layout row k + 1 because row 0 holds the headings. The index 3 is the
    // background, and the photo follows in row 5.
    CheckBox_img[k] = CreaControllo<QCheckBox>(
        tabImg, nomiCheck[k],
        k == 3 ? QStringLiteral("Immagine 4 (Sfondo)") : QStringLiteral("Immagine %1").arg(k + 1));
    Edit_img[k] = CreaControllo<QLineEdit>(tabImg, nomiEdit[k]);
    BitBtn_img[k] = CreaControllo<QPushButton>(tabImg, nomiBtn[k], QStringLiteral("Sfoglia..."));
    moduloImg->addWidget(CheckBox_img[k], k + 1, 0);
    moduloImg->addWidget(Edit_img[k], k + 1, 1);
    moduloImg->addWidget(BitBtn_img[k], k + 1, 2);
    for (int j = 0; j < 4; ++j) {
      SpinEdit_img[k][j] = platform::CreaCasellaNumero(tabImg, nomiSpin[k][j], 0, 9999);
      moduloImg->addWidget(SpinEdit_img[k][j], k + 1, 3 + j);
    }
  }
  CheckBox_foto = CreaControllo<QCheckBox>(tabImg, "CheckBox_foto", QStringLiteral("Foto"));
  CheckBox_foto2 = CreaControllo<QCheckBox>(tabImg, "CheckBox_foto2", QStringLiteral("Usa foto 2"));
  moduloImg->addWidget(CheckBox_foto, 5, 0);
  moduloImg->addWidget(CheckBox_foto2, 5, 1);
  for (int j = 0; j < 4; ++j) {
    SpinEdit_foto[j] = platform::CreaCasellaNumero(tabImg, nomiFoto[j], 0, 9999);
    moduloImg->addWidget(SpinEdit_foto[j], 5, 3 + j);
  }
  CheckBox_estendi = CreaControllo<QCheckBox>(
      tabImg, "CheckBox_estendi",
      QStringLiteral("Estendere le immagini o le foto su tutto lo spazio a disposizione"));
  CheckBox_percorso = CreaControllo<QCheckBox>(tabImg, "CheckBox_percorso",
                                               QStringLiteral("Riporta percorso file"));
  LayoutPaginaScorrevole(tabImg, LayoutColonna({moduloImg, CheckBox_estendi, CheckBox_percorso,
                                                platform::Elastico{}}));
  PageControl1->addTab(tabImg, QStringLiteral("Immagini"));

  // --- Document tabs.
  tabTestata_ = new QWidget;
  // The document grids are made in archive mode too, although their tabs are then not added.
  // RiempiGriglie and LeggiGriglie always go through them, so the document items of a layout
  // survive being saved from an archive.
  StringGrid_td = creaGriglia(tabTestata_, "StringGrid_td", VociAltreEtichetta);
  CheckBox_nomeTd = CreaControllo<QCheckBox>(tabTestata_, "CheckBox_nomeTd",
                                             QStringLiteral("Stampare anche il nome del campo"));
  platform::LayoutFinestra(tabTestata_, {StringGrid_td, CheckBox_nomeTd});
  tabDettaglio_ = new QWidget;
  StringGrid_dd = creaGriglia(tabDettaglio_, "StringGrid_dd", VociAltreEtichetta);
  CheckBox_nomeDd = CreaControllo<QCheckBox>(tabDettaglio_, "CheckBox_nomeDd",
                                             QStringLiteral("Stampare anche il nome del campo"));
  platform::LayoutFinestra(tabDettaglio_, {StringGrid_dd, CheckBox_nomeDd});
  tabCopie_ = new QWidget;
  Label_cp = CreaControllo<QLabel>(tabCopie_, "Label_cp");
  StringGrid_cp = new platform::Griglia(tabCopie_, "StringGrid_cp", 10, 2, 1, 0);
  CheckBox_modCopie = CreaControllo<QCheckBox>(tabCopie_, "CheckBox_modCopie",
                                               QStringLiteral("Modifica N. copie e/o Note"));
  BitBtn_ricalcola = CreaControllo<QPushButton>(tabCopie_, "BitBtn_ricalcola",
                                                QStringLiteral("Ricalcola N. copie"));
  platform::LayoutFinestra(
      tabCopie_, {Label_cp, StringGrid_cp,
                  LayoutRiga({CheckBox_modCopie, BitBtn_ricalcola, platform::Elastico{}})});
  // The header tab needs both a document and the caller's consent, while the detail and copies
  // tabs need only the document. Tab positions therefore vary, and PageControl1Change compares
  // page pointers instead of indexes.
  if (documento_ != nullptr) {
    if (schedaTestata_) PageControl1->addTab(tabTestata_, QStringLiteral("Testata doc."));
    PageControl1->addTab(tabDettaglio_, QStringLiteral("Dettaglio doc."));
    PageControl1->addTab(tabCopie_, QStringLiteral("N. Copie"));
  }
  // The help tab, only when the window's help text exists in the help folder.
  RichEdit_help = CreaControllo<QTextBrowser>(this, "RichEdit_help");
  tabHelp_ = RichEdit_help;
  const QString aiuto = PercorsoHelp(QStringLiteral("FormStEtic.rtf"));
  if (platform::EsisteFile(aiuto)) {
    QFile f(platform::TrovaPercorso(aiuto));
    if (f.open(QIODevice::ReadOnly)) RichEdit_help->setPlainText(QString::fromLatin1(f.readAll()));
    PageControl1->addTab(RichEdit_help, QStringLiteral("Help"));
  } else {
    RichEdit_help->hide();
    // The key table button goes away together with the help tab, so the constants then offer only
    // the key box and its "+" button.
    BitBtn_tabCost->hide();
  }
  platform::LeggiRisultatoIO();

  // --- Bottom bar.
  QWidget* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("Panel1"));
  BitBtn_chiudi = CreaControllo<QPushButton>(barra, "BitBtn_chiudi", QStringLiteral("Chiudi"));
  BitBtn_importa =
      CreaControllo<QPushButton>(barra, "BitBtn_importa", QStringLiteral("Importa da"));
  BitBtn_importaO =
      CreaControllo<QPushButton>(barra, "BitBtn_importaO", QStringLiteral("Importa O."));
  BitBtn_carattere =
      CreaControllo<QPushButton>(barra, "BitBtn_carattere", QStringLiteral("Carattere"));
  BitBtn_cancella =
      CreaControllo<QPushButton>(barra, "BitBtn_cancella", QStringLiteral("Cancella riga"));
  BitBtn_stampa = CreaControllo<QPushButton>(barra, "BitBtn_stampa", QStringLiteral("Stampa"));
  BitBtn_salva = CreaControllo<QPushButton>(barra, "BitBtn_salva", QStringLiteral("Salva"));
  BitBtn_help = CreaControllo<QPushButton>(barra, "BitBtn_help", QStringLiteral("Help"));
  BitBtn_anteprima =
      CreaControllo<QPushButton>(barra, "BitBtn_anteprima", QStringLiteral("Anteprima"));
  BitBtn_copia = CreaControllo<QPushButton>(barra, "BitBtn_copia", QStringLiteral("Copia"));
  BitBtn_incolla = CreaControllo<QPushButton>(barra, "BitBtn_incolla", QStringLiteral("Incolla"));
  BitBtn_calcolatrice =
      CreaControllo<QPushButton>(barra, "BitBtn_calcolatrice", QStringLiteral("Calcolatrice"));
  BitBtn_allinea = CreaControllo<QPushButton>(barra, "BitBtn_allinea", QStringLiteral("Allinea"));
  BitBtn_caricaConf =
      CreaControllo<QPushButton>(barra, "BitBtn_caricaConf", QStringLiteral("Carica"));
  BitBtn_salvaConf =
      CreaControllo<QPushButton>(barra, "BitBtn_salvaConf", QStringLiteral("Memorizza"));
  CheckBox_chiudi = CreaControllo<QCheckBox>(barra, "CheckBox_chiudi", QStringLiteral("Chiudi"));
  CheckBox_chiudi->setChecked(true);
  auto* righeBarra = LayoutColonna(
      {LayoutRiga({BitBtn_carattere, BitBtn_allinea, BitBtn_cancella, BitBtn_copia, BitBtn_incolla,
                   platform::Elastico{}, BitBtn_calcolatrice, BitBtn_help}),
       LayoutRiga({BitBtn_importa, BitBtn_importaO, BitBtn_caricaConf, BitBtn_salvaConf,
                   platform::Elastico{}, BitBtn_anteprima, BitBtn_stampa, CheckBox_chiudi,
                   BitBtn_salva, BitBtn_chiudi})});
  righeBarra->setContentsMargins(0, 0, 0, 0);
  barra->setLayout(righeBarra);
  platform::LayoutFinestra(this, {PageControl1, barra});
  resize(1000, 680);

  // --- Behaviour.
  connect(BitBtn_chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_salva, &QPushButton::clicked, this, &TFormStEtic::BitBtn_salvaClick);
  connect(BitBtn_stampa, &QPushButton::clicked, this, &TFormStEtic::BitBtn_stampaClick);
  connect(BitBtn_anteprima, &QPushButton::clicked, this, &TFormStEtic::BitBtn_anteprimaClick);
  // The argument selects the folder in ScegliFileEtichette: false is the archives folder, true the
  // modules folder. The two import buttons below use the same meaning.
  connect(BitBtn_cambia, &QPushButton::clicked, this, [this] { BitBtn_cambiaClick(false); });
  connect(BitBtn_sfogliaO, &QPushButton::clicked, this, [this] { BitBtn_cambiaClick(true); });
  connect(BitBtn_importa, &QPushButton::clicked, this, [this] { BitBtn_importaClick(false); });
  connect(BitBtn_importaO, &QPushButton::clicked, this, [this] { BitBtn_importaClick(true); });
  connect(BitBtn_cancella, &QPushButton::clicked, this, &TFormStEtic::BitBtn_cancellaClick);
  connect(BitBtn_copia, &QPushButton::clicked, this, &TFormStEtic::BitBtn_copiaClick);
  connect(BitBtn_incolla, &QPushButton::clicked, this, &TFormStEtic::BitBtn_incollaClick);
  connect(BitBtn_carattere, &QPushButton::clicked, this, &TFormStEtic::BitBtn_carattereClick);
  connect(BitBtn_allinea, &QPushButton::clicked, this, &TFormStEtic::BitBtn_allineaClick);
  connect(BitBtn_aggiungi, &QPushButton::clicked, this, &TFormStEtic::BitBtn_aggiungiClick);
  connect(BitBtn_caricaConf, &QPushButton::clicked, this, &TFormStEtic::CaricaConfigurazioneClick);
  connect(BitBtn_salvaConf, &QPushButton::clicked, this, &TFormStEtic::SalvaConfigurazioneClick);
  connect(BitBtn_help, &QPushButton::clicked, this, [this] {
    ApriHelp(documento_ != nullptr ? QStringLiteral("anagrafica/stampa_etichette_dettagli_doc.html")
                                   : QStringLiteral("anagrafica/stampa_etichette.html"));
  });
  connect(BitBtn_calcolatrice, &QPushButton::clicked, this,
          [] { ApriCalcolatrice(QString(), false); });
  // Connected after the tabs have been added, so the first addTab, which makes its page current,
  // doesn't run the handler on a window that is only half built.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormStEtic::PageControl1Change);
  // Copies choices: while the window is shown they mark the layout and refill the copies grid.
  for (QRadioButton* r :
       {RadioButton_esatt, RadioButton_campo, RadioButton_qta, RadioButton_colli}) {
    // Choosing one button switches another off, and both send toggled. Only the one switched on is
    // handled, so the grid is computed once per choice.
    connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
      if (!acceso) return;
      // While the window is still hidden the buttons are set by loading, not by a person. Nothing
      // is marked or computed then, and ApriStampaEtichette fills the grid once when loading is
      // done.
      if (isVisible()) {
        SegnaModificato();
        RiempiGrigliaCopie();
      }
      AggiornaVisibilita();
    });
  }
  // These boxes decide which other fields can be seen. CheckBox_molt is connected a second time
  // below, because it also changes the number of copies.
  for (QCheckBox* c :
       {CheckBox_molt, CheckBox_usato, CheckBox_dividi, CheckBox_codice, CheckBox_img[0],
        CheckBox_img[1], CheckBox_img[2], CheckBox_img[3], CheckBox_foto})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_molt, &QCheckBox::toggled, this, [this] {
    if (isVisible()) {
      SegnaModificato();
      RiempiGrigliaCopie();
    }
  });
  for (QRadioButton* r :
       {RadioButton_codCampo, RadioButton_codDato, RadioButton_ean, RadioButton_altro})
    connect(r, &QRadioButton::toggled, this, [this] {
      SegnaModificato();
      AggiornaVisibilita();
    });
  connect(CheckBox_codice, &QCheckBox::toggled, this, [this] { SegnaModificato(); });
  // The margin grid must have one row per column, so it is rebuilt at each change of the count.
  // While a layout is being loaded the rebuilt rows take their values from the layout, otherwise
  // from what was typed.
  connect(SpinEdit_colonne, &QSpinBox::valueChanged, this, [this] {
    SegnaModificato();
    RiempiMargini();
    AggiornaVisibilita();
  });
  connect(SpinEdit_righe, &QSpinBox::valueChanged, this, [this] {
    SegnaModificato();
    RiempiMargini();
    AggiornaVisibilita();
  });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { SegnaModificato(); });
  connect(NumberBox1, &QSpinBox::valueChanged, this, [this] { SegnaModificato(); });
  connect(ComboBox_AG, &QComboBox::currentIndexChanged, this, [this] { SegnaModificato(); });
  // The text is tidied when the field is left and not while typing, so a half-typed number causes
  // no message. Only the page sizes and the two pitches can lead to a missing pitch being filled
  // in.
  for (QLineEdit* e : {Edit_altezzaPag, Edit_larghezzaPag, Edit_spazioIniz, Edit_spazioSin,
                       Edit_passoOrizz, Edit_passoVert, Edit_fattore, Edit_modulo, Edit_divisore})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      RiformattaReale(e);
      if (e == Edit_altezzaPag || e == Edit_larghezzaPag || e == Edit_passoOrizz ||
          e == Edit_passoVert)
        CompletaPasso();
    });
  // The pitch is the page width less the left space on both sides, divided by the columns: with
  // 210 wide, 5 of space and 2 columns it is (210 - 10) / 2 = 100. Unlike CompletaPasso it
  // replaces a pitch already present.
  connect(BitBtn_calcOrizz, &QPushButton::clicked, this, [this] {
    bool errati = false;
    const double l = EtcLeggiReale(Edit_larghezzaPag->text(), errati);
    const double s = EtcLeggiReale(Edit_spazioSin->text(), errati);
    // With 0 columns the pitch is left alone, which also avoids a division by zero.
    if (SpinEdit_colonne->value() > 0)
      Edit_passoOrizz->setText(TestoMisura((l - 2 * s) / SpinEdit_colonne->value()));
  });
  // The same sum for the height, with the initial space taken off at top and bottom: 297 high, 8.5
  // of space and 8 rows give (297 - 17) / 8 = 35.
  connect(BitBtn_calcVert, &QPushButton::clicked, this, [this] {
    bool errati = false;
    const double a = EtcLeggiReale(Edit_altezzaPag->text(), errati);
    const double s = EtcLeggiReale(Edit_spazioIniz->text(), errati);
    if (SpinEdit_righe->value() > 0)
      Edit_passoVert->setText(TestoMisura((a - 2 * s) / SpinEdit_righe->value()));
  });
  for (int k = 0; k < 4; ++k)
    connect(BitBtn_img[k], &QPushButton::clicked, this, [this, k] {
      QString scelto = platform::Porta().ScegliFileDaAprire(
          QStringLiteral("File Immagine da inserire"), DirArchivi,
          QStringLiteral("File Immagine|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File "
                         "PNG|*.png|File BitMap|*.bmp"));
      if (scelto.isEmpty()) return;
      // A name typed without an extension is taken as a bitmap.
      if (QFileInfo(scelto).suffix().isEmpty()) scelto += QStringLiteral(".bmp");
      // Unless the box for the path is ticked only the file name is kept, so the folder that was
      // browsed is not recorded in the layout.
      if (!CheckBox_percorso->isChecked()) scelto = QFileInfo(scelto).fileName();
      Edit_img[k]->setText(scelto);
    });
  // Works on the row last clicked in the constants grid and does nothing without one. The text
  // chosen replaces the whole cell, whereas the "+" button appends a key to it; an empty choice
  // leaves the cell unchanged.
  connect(BitBtn_tabCost, &QPushButton::clicked, this, [this] {
    if (grigliaAttiva_ != 2 || rigaAttiva_ < 1) return;
    QString scelta;
    ScegliDaTabella(QStringLiteral("Chiavi e Valori per la personalizzazione del Campo "
                                   "\"Costanti\""),
                    QString(), QStringLiteral("Tab_Cost_Etc"), scelta, -1, true, true, false,
                    StringGrid2->Cella(1, rigaAttiva_));
    if (!scelta.isEmpty()) StringGrid2->Modello().ImpostaCella(1, rigaAttiva_, scelta);
  });
  connect(BitBtn_tabCodBar, &QPushButton::clicked, this, [this] {
    QString scelta;
    ScegliDaTabella(QStringLiteral("Chiavi e Valori per la creazione del Codice a Barre"),
                    QString(), QStringLiteral("Tab_CodBar_Etc"), scelta, -1, true, true, false,
                    Edit_codDato->text());
    if (!scelta.isEmpty()) Edit_codDato->setText(scelta);
  });
  // The active cell of the item grids.
  const std::pair<platform::Griglia*, int> griglie[] = {
      {StringGrid1, 1}, {StringGrid2, 2}, {StringGrid_td, 3}, {StringGrid_dd, 4}};
  for (platform::Griglia* g :
       {StringGrid1, StringGrid2, StringGrid_td, StringGrid_dd, StringGrid_cp}) {
    g->ColoraCella = [g](int colonna, int riga, platform::AspettoCella& a) {
      EtcColoraCella(*g, colonna, riga, a);
    };
    // A click on a heading selects its whole row or column.
    connect(g, &platform::Griglia::cellClicked, this, [g](int riga, int colonna) {
      if (riga < g->RigheFisse() || colonna < g->ColonneFisse())
        SelezionaDaIntestazione(*g, colonna, riga);
    });
  }
  // A click records which grid and row the buttons of the bottom bar will act on. Without this
  // record they do nothing, since a click on a button takes the focus away from the grid.
  for (const auto& [g, tipoGriglia] : griglie) {
    connect(g, &QTableView::clicked, this, [this, g = g, tipoGriglia = tipoGriglia] {
      grigliaAttiva_ = tipoGriglia;
      rigaAttiva_ = g->currentRow();
      const bool abilita = rigaAttiva_ >= 1;
      for (QPushButton* b : {BitBtn_carattere, BitBtn_allinea, BitBtn_cancella, BitBtn_copia})
        b->setEnabled(abilita);
      // Pasting needs a valid row and something copied earlier, possibly in a previous opening of
      // the window.
      BitBtn_incolla->setEnabled(abilita && !AppuntiRigaEtichette.trimmed().isEmpty());
    });
    // A double click right of the "Y" column chooses the row's font.
    connect(g, &QTableView::doubleClicked, this, [this, g = g, tipoGriglia = tipoGriglia] {
      // Column 4 is "Y", so the font dialog opens from column 5 on. A double click in the name,
      // length or position columns is left to the editing of the cell.
      if (g->currentColumn() <= 4 || g->currentRow() < 1) return;
      // The row is recorded before the call because BitBtn_carattereClick takes its target from
      // these two fields.
      grigliaAttiva_ = tipoGriglia;
      rigaAttiva_ = g->currentRow();
      BitBtn_carattereClick();
    });
    g->GestoreTasti = [g = g](int tasto, Qt::KeyboardModifiers) {
      if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab) {
        CompletaCellaGriglia(*g, 1);
      }
      return false;
    };
  }
  // Switching editing off computes the grid again, so counts and notes typed by hand are dropped.
  connect(CheckBox_modCopie, &QCheckBox::toggled, this, [this](bool acceso) {
    ModificaCopieEtichette = acceso;
    StringGrid_cp->ImpostaModifica(acceso);
    if (!acceso) RiempiGrigliaCopie();
  });
  // The divisor, its options and the fixed number of copies don't refill the grid when they
  // change. This button brings them in, and it overwrites what was typed in the grid.
  connect(BitBtn_ricalcola, &QPushButton::clicked, this, [this] { RiempiGrigliaCopie(); });

  // Labels and hints of the file buttons by the standard modules folder.
  if (CartellaModuliPresente) {
    BitBtn_cambia->setText(QStringLiteral("Sfoglia ... P"));
    BitBtn_cambia->setToolTip(QStringLiteral(
        "Consente di scegliere un altro file etichette contenuto nella cartella dei file "
        "Personalizzati"));
    BitBtn_importa->setText(QStringLiteral("Importa P."));
    BitBtn_importa->setToolTip(QStringLiteral(
        "Copia i dati da un altro file etichette contenuto nella cartella dei Moduli "
        "Personalizzati"));
  } else {
    BitBtn_sfogliaO->hide();
    BitBtn_importaO->hide();
    BitBtn_cambia->setToolTip(
        QStringLiteral("Consente di scegliere un altro file Parametri etichette da utilizzare"));
    BitBtn_importa->setToolTip(QStringLiteral("Copia i dati da un altro file etichette"));
  }
  const bool modoDocumento = documento_ != nullptr;
  RadioButton_qta->setVisible(modoDocumento);
  RadioButton_colli->setVisible(modoDocumento);
  BitBtn_stampa->setVisible(stampa_);
  CheckBox_chiudi->setVisible(stampa_);
  // Without the maker of the other kinds the choice is fixed to EAN, so ModoCopieScelto aside, the
  // rest of the window can trust the radio buttons to hold a kind that can be drawn.
  if (!StatoEtichette.generatoreCodici) {
    GroupBox_tipo->hide();
    RadioButton_ean->setChecked(true);
  }
  const QString nomeArchivio = archivio_ != nullptr ? archivio_->DAT.NomeFArchivio7 : QString();
  Label_file->setText(QStringLiteral(" File parametri etichette ") + nomeArchivio + u' ');
  CheckBox_modCopie->setChecked(ModificaCopieEtichette);
  // Set by hand because toggled is sent only on a change: the box starts unticked, so a remembered
  // false would not run its handler.
  StringGrid_cp->ImpostaModifica(ModificaCopieEtichette);
  // The row buttons make sense on the item tabs only. They stay hidden until PageControl1Change
  // meets such a tab.
  for (QPushButton* b :
       {BitBtn_carattere, BitBtn_allinea, BitBtn_cancella, BitBtn_copia, BitBtn_incolla})
    b->setVisible(false);
}

// The mark decides whether MemorizzaParametriEtichette also writes the layout to its file or only
// updates it in memory.
void TFormStEtic::SegnaModificato() {
  ModificatoOk = true;
}

// Returns 0 for an exact number, 1 for the value of a field, 2 for the quantity and 3 for the
// packages of the document. The last two need a document: if a stored configuration ticks one of
// those hidden buttons in archive mode, neither early return applies and the answer is 1.
int TFormStEtic::ModoCopieScelto() const {
  if (documento_ != nullptr && RadioButton_colli->isChecked()) return 3;
  if (documento_ != nullptr && RadioButton_qta->isChecked()) return 2;
  return RadioButton_esatt->isChecked() ? 0 : 1;
}

// Derives what is visible from the present choices and changes no value. Hidden fields keep their
// contents and are saved with the rest, so switching an option off and on again loses nothing.
void TFormStEtic::AggiornaVisibilita() {
  NumberBox1->setVisible(RadioButton_esatt->isChecked());
  // One box serves two purposes: it names the field that gives the number of copies, or the field
  // the number is multiplied by. Since it cannot be both, the multiply option is hidden while
  // counting by field.
  ComboBox1->setVisible(RadioButton_campo->isChecked() || CheckBox_molt->isChecked());
  CheckBox_molt->setVisible(!RadioButton_campo->isChecked());
  // Separate margins matter only from the second column or row on, so a single one shows no grid.
  StringGrid_mc->setVisible(SpinEdit_colonne->value() > 1);
  StringGrid_mr->setVisible(SpinEdit_righe->value() > 1);
  SpinEdit_usate->setVisible(CheckBox_usato->isChecked());
  for (QWidget* w : {static_cast<QWidget*>(Edit_divisore), static_cast<QWidget*>(CheckBox_eccesso),
                     static_cast<QWidget*>(CheckBox_magg)})
    w->setVisible(CheckBox_dividi->isChecked());
  const bool codice = CheckBox_codice->isChecked();
  gruppoValoreCodice_->setVisible(codice);
  gruppoDatiCodice_->setVisible(codice);
  GroupBox_tipo->setVisible(codice && StatoEtichette.generatoreCodici);
  // The other kinds are described by a width, while EAN uses the module thickness and may print
  // its digits. The fields of the kind not chosen are hidden below.
  const bool altro = RadioButton_altro->isChecked() && StatoEtichette.generatoreCodici;
  ComboBox_tipo2D->setVisible(altro);
  SpinEdit_codCampo->setVisible(RadioButton_codCampo->isChecked());
  Edit_codDato->setVisible(RadioButton_codDato->isChecked());
  BitBtn_tabCodBar->setVisible(RadioButton_codDato->isChecked());
  SpinEdit_codLarghezza->setVisible(altro);
  Edit_modulo->setVisible(!altro);
  CheckBox_cifre->setVisible(!altro);
  for (int k = 0; k < 4; ++k) {
    const bool acceso = CheckBox_img[k]->isChecked();
    Edit_img[k]->setVisible(acceso);
    BitBtn_img[k]->setVisible(acceso);
    for (QSpinBox* s : SpinEdit_img[k]) s->setVisible(acceso);
  }
  for (QSpinBox* s : SpinEdit_foto) s->setVisible(CheckBox_foto->isChecked());
  CheckBox_foto2->setVisible(CheckBox_foto->isChecked());
}

// Rewrites a typed measure in the standard form. Empty text stays empty, and text that isn't a
// number stays as typed after the message so that it can be corrected.
void TFormStEtic::RiformattaReale(QLineEdit* edit) {
  bool errore = false;
  const QString t = edit->text();
  if (t.trimmed().isEmpty()) return;
  const double v = ConvertiRealeFlag(t, 11, errore);
  if (errore) {
    MostraErrore(QStringLiteral("dati numerici errati"));
    return;
  }
  edit->setText(TestoMisura(v));
}

// Fills in a pitch only while it reads as 0, which covers an empty field, and only when both the
// page size and the count are above zero. A width of 210 with 3 columns gives 70. The spaces at
// the edge are not taken off here, as they are by the "Calcola" buttons.
void TFormStEtic::CompletaPasso() {
  bool errati = false;
  const double l = EtcLeggiReale(Edit_larghezzaPag->text(), errati);
  const double a = EtcLeggiReale(Edit_altezzaPag->text(), errati);
  if (EtcLeggiReale(Edit_passoOrizz->text(), errati) == 0 && l > 0 && SpinEdit_colonne->value() > 0)
    Edit_passoOrizz->setText(TestoMisura(l / SpinEdit_colonne->value()));
  if (EtcLeggiReale(Edit_passoVert->text(), errati) == 0 && a > 0 && SpinEdit_righe->value() > 0)
    Edit_passoVert->setText(TestoMisura(a / SpinEdit_righe->value()));
}

// Gives each margin grid one row per label column or row and puts the values in. They come from
// the layout while riempimento_ is set, and otherwise from the cells as they stand, so changing
// the count doesn't throw away typed margins.
void TFormStEtic::RiempiMargini() {
  const TParametriEtichette& p = ParametriEtichette;
  // The lower limit of 1 keeps a usable row even when the count is 0, and the upper one keeps the
  // index inside the arrays.
  const int c = std::clamp(SpinEdit_colonne->value(), 1, MarginiEtichetta);
  const int r = std::clamp(SpinEdit_righe->value(), 1, MarginiEtichetta);
  // Values typed so far are kept while the grids are rebuilt.
  std::array<QString, MarginiEtichetta + 1> mc{}, mr{};
  for (int i = 1; i < StringGrid_mc->rowCount() && i <= MarginiEtichetta; ++i)
    mc[i] = StringGrid_mc->Cella(1, i);
  for (int i = 1; i < StringGrid_mr->rowCount() && i <= MarginiEtichetta; ++i)
    mr[i] = StringGrid_mr->Cella(1, i);
  // All entries are taken, not just those on show, because the counts in the spin boxes may still
  // change during the same loading.
  if (riempimento_) {
    for (int i = 1; i <= MarginiEtichetta; ++i) {
      mc[i] = EtcInteroCella(p.MarginiColonne[i]);
      mr[i] = EtcInteroCella(p.MarginiRighe[i]);
    }
  }
  StringGrid_mc->setRowCount(c + 1);
  StringGrid_mr->setRowCount(r + 1);
  for (int i = 1; i <= c; ++i) {
    StringGrid_mc->Modello().ImpostaCella(0, i, QStringLiteral("col.") + QString::number(i));
    StringGrid_mc->Modello().ImpostaCella(1, i, mc[i]);
  }
  for (int i = 1; i <= r; ++i) {
    StringGrid_mr->Modello().ImpostaCella(0, i, QStringLiteral("riga ") + QString::number(i));
    StringGrid_mr->Modello().ImpostaCella(1, i, mr[i]);
  }
}

// Writes the items of the layout into the four grids, one item per row. It goes through the
// document grids in archive mode as well; otherwise LeggiGriglie would read blank cells from them
// and wipe the document items at the next save.
void TFormStEtic::RiempiGriglie() {
  const TParametriEtichette& p = ParametriEtichette;
  const auto riga = [](platform::Griglia* g, int r, const QString& nome, const RecParEtc2& v) {
    QStringList celle = {QString::number(r), nome};
    celle << CelleVoceEtichetta(v);
    g->Modello().ImpostaRiga(r, celle);
  };
  for (int n = 1; n <= VociCampiEtichetta; ++n) {
    // The field names belong to the archive, not to the layout, so they are looked up each time
    // the grid is filled and stay empty without an archive.
    const QString nome = archivio_ != nullptr ? archivio_->DatiCampi[n].NomeCampo : QString();
    riga(StringGrid1, n, nome, p.VociCampi[n]);
  }
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    // For constants column 1 is the text itself, which is part of the layout and can be edited. In
    // the document grids it is the name of the field that the row number stands for.
    riga(StringGrid2, n, p.TestiVociCostanti[n], p.VociCostanti[n]);
    riga(StringGrid_td, n, NomeCampoTestataEtic(n), p.VociTestata[n]);
    riga(StringGrid_dd, n, NomeCampoDettaglioEtic(n), p.VociDettaglio[n]);
  }
}

// The inverse of RiempiGriglie, writing straight into ParametriEtichette. errati is raised if a
// number in some cell cannot be read, and the items are stored all the same with 0 in that place.
void TFormStEtic::LeggiGriglie(bool& errati) {
  TParametriEtichette& p = ParametriEtichette;
  const auto voce = [&](platform::Griglia* g, int r) {
    QStringList celle;
    // Columns 0 and 1 are skipped, so the list starts at "Lung" as VoceDaCelleEtichetta expects.
    for (int c = 2; c <= 17; ++c) celle << g->Cella(c, r);
    return VoceDaCelleEtichetta(celle, errati);
  };
  for (int n = 1; n <= VociCampiEtichetta; ++n) p.VociCampi[n] = voce(StringGrid1, n);
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    p.VociCostanti[n] = voce(StringGrid2, n);
    p.TestiVociCostanti[n] = StringGrid2->Cella(1, n);
    p.VociTestata[n] = voce(StringGrid_td, n);
    p.VociDettaglio[n] = voce(StringGrid_dd, n);
  }
}

// Loads a layout and shows it, replacing what was in ParametriEtichette and in the controls. It
// doesn't touch Edit3: a caller that switches to another file sets the name itself, while
// importing relies on the old name staying there.
void TFormStEtic::MostraParametriEtichette(const QString& nome) {
  CaricaParametriEtichette(nome);
  // Must be set before the column and row counts change below. Their handlers call RiempiMargini,
  // which would otherwise carry the margins of the previous layout over.
  riempimento_ = true;
  // The grids are about to be refilled, so the row recorded by the last click no longer refers to
  // what the person chose.
  grigliaAttiva_ = 0;
  rigaAttiva_ = -1;
  const TParametriEtichette& p = ParametriEtichette;
  ComboBox1->clear();
  int indiceCopie = -1;
  if (archivio_ != nullptr) {
    for (int n = 1; n <= MaxCampiArchivio; ++n) {
      const INF_CAMPI& c = archivio_->DatiCampi[n];
      // Unused places of the archive, with neither length nor name, are left out. The position in
      // the box therefore differs from the field number, and indiceCopie has to be noted while
      // filling.
      if (c.LunghCampo <= 0 && c.NomeCampo.isEmpty()) continue;
      if (n == p.CampoCopie) indiceCopie = ComboBox1->count();
      // The number comes first and is followed by a space, so field 7 reads "07" and then its
      // name. Saving takes the text up to the first space and turns "07" back into 7.
      ComboBox1->addItem((n < 10 ? QStringLiteral("0") : QString()) + QString::number(n) +
                         QStringLiteral("  ") + c.NomeCampo);
    }
  }
  // If the stored field is not in the list the index is -1, the box shows no choice, and saving
  // gives field 0.
  ComboBox1->setCurrentIndex(indiceCopie);
  if (documento_ != nullptr) {
    switch (p.ModoCopie) {
      case 0:
        RadioButton_esatt->setChecked(true);
        break;
      case 1:
        RadioButton_campo->setChecked(true);
        break;
      case 2:
        RadioButton_qta->setChecked(true);
        break;
      // Any value other than 0, 1 or 2 falls to the packages, so a button is always chosen.
      default:
        RadioButton_colli->setChecked(true);
        break;
    }
  } else {
    (p.ModoCopie == 0 ? RadioButton_esatt : RadioButton_campo)->setChecked(true);
  }
  NumberBox1->setValue(p.CopieFisse);
  CheckBox_molt->setChecked(p.MoltiplicaCopie);
  CheckBox_dividi->setChecked(p.DividiCopieOk);
  Edit_divisore->setText(TestoMisura(p.Divisore));
  CheckBox_eccesso->setChecked(p.ArrotondaEccesso);
  CheckBox_magg->setChecked(p.DividiSoloSeMaggiore);
  CheckBox_blocca->setChecked(p.BloccaSaltoPagina);
  // A combo box given an index beyond its list ends with nothing selected, so a stored value out
  // of range is brought to the nearest entry first. The same is done for the code kind and the
  // alignment.
  ComboBox_St->setCurrentIndex(std::clamp(p.OrientamentoFoglio, 0, 2));
  CheckBox_codice->setChecked(p.StampaCodice);
  (p.CodiceDaDato ? RadioButton_codDato : RadioButton_codCampo)->setChecked(true);
  SpinEdit_codCampo->setValue(p.CampoCodice);
  Edit_codDato->setText(p.DatoCodice);
  (p.TipoCodiceAltro && StatoEtichette.generatoreCodici ? RadioButton_altro : RadioButton_ean)
      ->setChecked(true);
  ComboBox_tipo2D->setCurrentIndex(std::clamp(p.TipoCodice2D, 0, 4));
  SpinEdit_codX->setValue(p.CodiceXEtic);
  SpinEdit_codY->setValue(p.CodiceYEtic);
  SpinEdit_codAltezza->setValue(p.CodiceAltezza);
  SpinEdit_codLarghezza->setValue(p.CodiceLarghezza);
  Edit_modulo->setText(TestoMisura(p.ModuloCodice));
  SpinEdit_riduzione->setValue(p.RiduzioneModuloCodice);
  SpinEdit_lungMax->setValue(p.LunghezzaMaxCodice);
  CheckBox_cifre->setChecked(p.CifreCodice);
  Edit_altezzaPag->setText(TestoMisura(p.AltezzaPaginaEtic));
  Edit_larghezzaPag->setText(TestoMisura(p.LarghezzaPaginaEtic));
  Edit_spazioIniz->setText(TestoMisura(p.SpazioInizialeFoglio));
  Edit_spazioSin->setText(TestoMisura(p.SpazioSinistraFoglio));
  SpinEdit_colonne->setValue(p.ColonneFoglio);
  SpinEdit_righe->setValue(p.RigheFoglio);
  Edit_passoOrizz->setText(TestoMisura(p.PassoOrizzontale));
  Edit_passoVert->setText(TestoMisura(p.PassoVerticale));
  Edit_fattore->setText(TestoMisura(p.FattoreStampa));
  ComboBox_allinea->setCurrentIndex(std::clamp(p.AllineamentoTesto, 0, 2));
  SpinEdit_moltDim->setValue(p.MoltiplicatoreDimensioni);
  SpinEdit_lungDim->setValue(p.LunghezzaDimensioni);
  for (int k = 0; k < 4; ++k) {
    const ImmagineEtichetta& im = p.ImmaginiEtichetta[k];
    CheckBox_img[k]->setChecked(im.Inserire);
    Edit_img[k]->setText(im.Nome);
    SpinEdit_img[k][0]->setValue(im.X1);
    SpinEdit_img[k][1]->setValue(im.X2);
    SpinEdit_img[k][2]->setValue(im.Y1);
    SpinEdit_img[k][3]->setValue(im.Y2);
  }
  CheckBox_foto->setChecked(p.FotoEtichetta.Inserire);
  CheckBox_foto2->setChecked(p.FotoEtichetta.UsaFoto2);
  SpinEdit_foto[0]->setValue(p.FotoEtichetta.X1);
  SpinEdit_foto[1]->setValue(p.FotoEtichetta.X2);
  SpinEdit_foto[2]->setValue(p.FotoEtichetta.Y1);
  SpinEdit_foto[3]->setValue(p.FotoEtichetta.Y2);
  CheckBox_estendi->setChecked(p.EstendiImmagini);
  CheckBox_nomeTd->setChecked(p.StampaNomeTestata);
  CheckBox_nomeDd->setChecked(p.StampaNomeDettaglio);
  RiempiGriglie();
  // Called even though the spin boxes may have done so already: if the new counts equal the old
  // ones, no signal is sent and the margins would remain those of the former layout. It has to run
  // before riempimento_ is cleared.
  RiempiMargini();
  riempimento_ = false;
  AggiornaVisibilita();
}

// Copies the window into ParametriEtichette in every case, and writes the file only if something
// was marked as changed and a name is given. It returns false solely when writing the file fails;
// by then the values in memory are already the new ones, so preview and printing can use them.
bool TFormStEtic::MemorizzaParametriEtichette() {
  TParametriEtichette& p = ParametriEtichette;
  bool errati = false;
  // The box text starts with the field number: "07" followed by the name gives 7. With no choice
  // the text is empty and the result is 0, meaning no field.
  p.CampoCopie = ComboBox1->currentText().section(u' ', 0, 0).toInt();
  p.ModoCopie = ModoCopieScelto();
  p.CopieFisse = NumberBox1->value();
  p.MoltiplicaCopie = CheckBox_molt->isChecked();
  p.DividiCopieOk = CheckBox_dividi->isChecked();
  p.Divisore = EtcLeggiReale(Edit_divisore->text(), errati);
  p.ArrotondaEccesso = CheckBox_eccesso->isChecked();
  p.DividiSoloSeMaggiore = CheckBox_magg->isChecked();
  p.BloccaSaltoPagina = CheckBox_blocca->isChecked();
  p.OrientamentoFoglio = ComboBox_St->currentIndex();
  p.StampaCodice = CheckBox_codice->isChecked();
  p.CodiceDaDato = RadioButton_codDato->isChecked();
  p.CampoCodice = SpinEdit_codCampo->value();
  p.DatoCodice = Edit_codDato->text();
  // The kind follows the radio button alone; loading and the constructor see to it that this
  // button isn't chosen when there is no maker for it.
  p.TipoCodiceAltro = RadioButton_altro->isChecked();
  p.TipoCodice2D = ComboBox_tipo2D->currentIndex();
  p.CodiceXEtic = SpinEdit_codX->value();
  p.CodiceYEtic = SpinEdit_codY->value();
  p.CodiceAltezza = SpinEdit_codAltezza->value();
  p.CodiceLarghezza = SpinEdit_codLarghezza->value();
  p.ModuloCodice = EtcLeggiReale(Edit_modulo->text(), errati);
  p.RiduzioneModuloCodice = SpinEdit_riduzione->value();
  p.LunghezzaMaxCodice = SpinEdit_lungMax->value();
  p.CifreCodice = CheckBox_cifre->isChecked();
  p.AltezzaPaginaEtic = EtcLeggiReale(Edit_altezzaPag->text(), errati);
  p.LarghezzaPaginaEtic = EtcLeggiReale(Edit_larghezzaPag->text(), errati);
  p.SpazioInizialeFoglio = EtcLeggiReale(Edit_spazioIniz->text(), errati);
  p.SpazioSinistraFoglio = EtcLeggiReale(Edit_spazioSin->text(), errati);
  p.ColonneFoglio = SpinEdit_colonne->value();
  p.RigheFoglio = SpinEdit_righe->value();
  p.PassoOrizzontale = EtcLeggiReale(Edit_passoOrizz->text(), errati);
  p.PassoVerticale = EtcLeggiReale(Edit_passoVert->text(), errati);
  p.FattoreStampa = EtcLeggiReale(Edit_fattore->text(), errati);
  p.AllineamentoTesto = ComboBox_allinea->currentIndex();
  p.MoltiplicatoreDimensioni = SpinEdit_moltDim->value();
  p.LunghezzaDimensioni = SpinEdit_lungDim->value();
  // The whole array is written, not only the rows on show. With 3 columns the grid has 4 rows
  // counting the heading, so entries 1 to 3 are read and those from 4 on become 0.
  for (int i = 1; i <= MarginiEtichetta; ++i) {
    p.MarginiColonne[i] =
        i < StringGrid_mc->rowCount() ? EtcLeggiIntero(StringGrid_mc->Cella(1, i), errati) : 0;
    p.MarginiRighe[i] =
        i < StringGrid_mr->rowCount() ? EtcLeggiIntero(StringGrid_mr->Cella(1, i), errati) : 0;
  }
  for (int k = 0; k < 4; ++k) {
    ImmagineEtichetta& im = p.ImmaginiEtichetta[k];
    im.Inserire = CheckBox_img[k]->isChecked();
    im.Nome = Edit_img[k]->text();
    im.X1 = SpinEdit_img[k][0]->value();
    im.X2 = SpinEdit_img[k][1]->value();
    im.Y1 = SpinEdit_img[k][2]->value();
    im.Y2 = SpinEdit_img[k][3]->value();
  }
  p.FotoEtichetta.Inserire = CheckBox_foto->isChecked();
  p.FotoEtichetta.UsaFoto2 = CheckBox_foto2->isChecked();
  p.FotoEtichetta.X1 = SpinEdit_foto[0]->value();
  p.FotoEtichetta.X2 = SpinEdit_foto[1]->value();
  p.FotoEtichetta.Y1 = SpinEdit_foto[2]->value();
  p.FotoEtichetta.Y2 = SpinEdit_foto[3]->value();
  p.EstendiImmagini = CheckBox_estendi->isChecked();
  p.StampaNomeTestata = CheckBox_nomeTd->isChecked();
  p.StampaNomeDettaglio = CheckBox_nomeDd->isChecked();
  LeggiGriglie(errati);
  // A cell that is not a number is stored as 0: the person is told once.
  SegnalaDatiErrati(errati, QStringLiteral("Stampa Etichette"));
  // A layout that wasn't marked is already the one in the file, so the file and the archive's
  // settings are left as they are.
  if (!ModificatoOk) return true;
  const QString nome = Edit3->text().trimmed();
  if (nome.isEmpty()) return true;
  if (!SalvaParametriEtichette(nome)) return false;
  // The archive remembers one layout name for documents and another for its own labels. The name
  // is recorded after the file has been written, so it never points to a file that failed to save
  // here.
  if (archivio_ != nullptr) {
    (documento_ != nullptr ? archivio_->DAT.NomeFEtichetteDoc : archivio_->DAT.NomeFEtichetteArc) =
        nome;
    SaveDatiArch(archivio_);
  }
  return true;
}

// Gathers the options of a single print run, such as a partly used first sheet or the guide lines.
// MemorizzaParametriEtichette doesn't put most of these into the layout, so they are read from the
// controls each time.
OpzioniStampaEtichette TFormStEtic::OpzioniStampa() const {
  OpzioniStampaEtichette o;
  o.primoFoglioUsato = CheckBox_usato->isChecked();
  o.etichetteUsate = SpinEdit_usate->value();
  o.evidenziaDati = CheckBox_dati->isChecked();
  o.evidenziaTaglio = CheckBox_taglio->isChecked();
  o.evidenziaPagina = CheckBox_pagina->isChecked();
  o.ancheInStampa = CheckBox_anche->isChecked();
  o.pausa = CheckBox_pausa->isChecked();
  o.fogliPausa = SpinEdit_fogli->value();
  o.tronca = CheckBox_tronca->isChecked();
  // The grid counts only while editing is ticked for a document. Otherwise grigliaCopie stays
  // empty and copieDaGriglia says so to the printing code.
  o.copieDaGriglia = documento_ != nullptr && CheckBox_modCopie->isChecked();
  if (o.copieDaGriglia) {
    // Row 0 is the heading and is skipped. The cells are passed as text, exactly as they were
    // typed.
    for (int r = 1; r < StringGrid_cp->rowCount(); ++r) {
      QStringList celle;
      for (int c = 0; c < 10; ++c) celle << StringGrid_cp->Cella(c, r);
      o.grigliaCopie.push_back(celle);
    }
  }
  return o;
}

// Names what has to be printed: the document with its archive, or the archive's selected elements.
// The list of elements is filled only without a document, because the lines of the document take
// its place.
LavoroEtichette TFormStEtic::Lavoro() const {
  LavoroEtichette l;
  l.archivio = archivio_;
  l.documento = documento_;
  if (documento_ == nullptr) l.elementi = ElementiSelezionati(archivio_, singolo_);
  return l;
}

// Computes the copies of each document line by the rules now in the window and rebuilds the grid,
// discarding edits made there. In archive mode it returns at once and leaves grigliaCopieRiempita_
// false.
void TFormStEtic::RiempiGrigliaCopie() {
  if (documento_ == nullptr) return;
  // The copies rules as the window shows them, without touching the rest of the layout.
  TParametriEtichette& p = ParametriEtichette;
  // RigheGrigliaCopie isn't given the rules as arguments, so they are put into the global layout
  // for the length of the call and taken out again. The whole structure is saved, which keeps
  // changes not yet stored from slipping into the layout through a mere refill.
  const TParametriEtichette salvati = p;
  p.CampoCopie = ComboBox1->currentText().section(u' ', 0, 0).toInt();
  p.ModoCopie = ModoCopieScelto();
  p.CopieFisse = NumberBox1->value();
  p.MoltiplicaCopie = CheckBox_molt->isChecked();
  p.DividiCopieOk = CheckBox_dividi->isChecked();
  bool errati = false;
  p.Divisore = EtcLeggiReale(Edit_divisore->text(), errati);
  p.ArrotondaEccesso = CheckBox_eccesso->isChecked();
  p.DividiSoloSeMaggiore = CheckBox_magg->isChecked();
  const std::vector<QStringList> righe = RigheGrigliaCopie(*documento_, archivio_);
  const int modo = p.ModoCopie;
  // Nothing may return between the copy above and this line, or the layout would keep the
  // temporary rules. The mode is taken out first because the label below still needs it.
  p = salvati;
  platform::Griglia& g = *StringGrid_cp;
  g.setColumnCount(10);
  // A document without lines still gets a heading and one blank row. The grid is emptied next
  // because nothing would then write over the old contents of row 1.
  g.setRowCount(std::max<int>(2, int(righe.size()) + 1));
  g.Modello().Svuota(1, 0);
  g.Modello().ImpostaRiga(0, IntestazioniGrigliaCopie(titoliNote_));
  for (size_t i = 0; i < righe.size(); ++i) g.Modello().ImpostaRiga(int(i) + 1, righe[i]);
  // Tells the tab change, preview and printing that the grid needs no first filling, and
  // resizeEvent that there are columns worth fitting.
  grigliaCopieRiempita_ = true;
  AdattaTutteColonne(g);
  switch (modo) {
    case 3:
      Label_cp->setText(QStringLiteral("N. copie etichette pari al \"N. colli\" del documento"));
      break;
    case 2:
      Label_cp->setText(QStringLiteral("N. copie etichette pari alla \"Quantità\" del documento"));
      break;
    case 1:
      Label_cp->setText(QStringLiteral("N. copie etichette pari al valore del campo \"") +
                        ComboBox1->currentText() + u'"');
      break;
    default:
      Label_cp->setText(QStringLiteral("N. copie etichette esattamente pari a ") +
                        QString::number(NumberBox1->value()));
      break;
  }
}

// Takes a snapshot of the choices for a stored configuration. It holds the name of the layout file
// and not the layout, so the items and measures are read from that file when the configuration is
// applied.
OpzioniFinestraEtichette TFormStEtic::OpzioniFinestra() const {
  OpzioniFinestraEtichette o;
  o.nomeFile = Edit3->text();
  o.primoFoglioUsato = CheckBox_usato->isChecked();
  o.evidenziaDati = CheckBox_dati->isChecked();
  o.evidenziaTaglio = CheckBox_taglio->isChecked();
  o.evidenziaPagina = CheckBox_pagina->isChecked();
  o.pausa = CheckBox_pausa->isChecked();
  o.ancheInStampa = CheckBox_anche->isChecked();
  o.chiudiDopoStampa = CheckBox_chiudi->isChecked();
  // With no field chosen the index is -1 and is stored as 0, the first entry of the box.
  o.indiceCampoCopie = std::max(0, ComboBox1->currentIndex());
  o.esattamente = RadioButton_esatt->isChecked();
  o.valoreCampo = RadioButton_campo->isChecked();
  o.quantita = RadioButton_qta->isChecked();
  o.colli = RadioButton_colli->isChecked();
  o.copieFisse = NumberBox1->value();
  o.etichetteUsate = SpinEdit_usate->value();
  o.fogliPausa = SpinEdit_fogli->value();
  o.tronca = CheckBox_tronca->isChecked();
  o.bloccaSalto = CheckBox_blocca->isChecked();
  // The flag is needed for the call but is not looked at: an unreadable divisor is stored as 0
  // without a message.
  bool errati = false;
  o.divisore = EtcLeggiReale(Edit_divisore->text(), errati);
  o.dividi = CheckBox_dividi->isChecked();
  o.moltiplicatoreDimensioni = SpinEdit_moltDim->value();
  o.moltiplica = CheckBox_molt->isChecked();
  o.arrotondaEccesso = CheckBox_eccesso->isChecked();
  o.dividiSoloSeMaggiore = CheckBox_magg->isChecked();
  return o;
}

// The layout is loaded first and the stored choices are laid over it. In the reverse order
// MostraParametriEtichette would put back the layout's own copies, divisor and page options.
void TFormStEtic::ApplicaOpzioniFinestra(const OpzioniFinestraEtichette& o) {
  Edit3->setText(o.nomeFile);
  MostraParametriEtichette(o.nomeFile);
  CheckBox_usato->setChecked(o.primoFoglioUsato);
  CheckBox_dati->setChecked(o.evidenziaDati);
  CheckBox_taglio->setChecked(o.evidenziaTaglio);
  CheckBox_pagina->setChecked(o.evidenziaPagina);
  CheckBox_pausa->setChecked(o.pausa);
  CheckBox_anche->setChecked(o.ancheInStampa);
  CheckBox_chiudi->setChecked(o.chiudiDopoStampa);
  // The configuration stores a position and not a field number. The list may be shorter for
  // another archive, so the position is limited to its last entry, and an empty list is skipped.
  if (ComboBox1->count() > 0)
    ComboBox1->setCurrentIndex(std::clamp(o.indiceCampoCopie, 0, ComboBox1->count() - 1));
  // The choices are set as stored, a hidden one included: the store then counts by the field.
  if (o.esattamente) RadioButton_esatt->setChecked(true);
  if (o.valoreCampo) RadioButton_campo->setChecked(true);
  if (o.quantita) RadioButton_qta->setChecked(true);
  if (o.colli) RadioButton_colli->setChecked(true);
  NumberBox1->setValue(o.copieFisse);
  SpinEdit_usate->setValue(o.etichetteUsate);
  SpinEdit_fogli->setValue(o.fogliPausa);
  CheckBox_tronca->setChecked(o.tronca);
  CheckBox_blocca->setChecked(o.bloccaSalto);
  Edit_divisore->setText(TestoMisura(o.divisore));
  CheckBox_dividi->setChecked(o.dividi);
  SpinEdit_moltDim->setValue(o.moltiplicatoreDimensioni);
  CheckBox_molt->setChecked(o.moltiplica);
  CheckBox_eccesso->setChecked(o.arrotondaEccesso);
  CheckBox_magg->setChecked(o.dividiSoloSeMaggiore);
  AggiornaVisibilita();
}

// The window is resized during its first layout too, before the copies grid has been filled, and
// the flag keeps the fitting from running that early.
void TFormStEtic::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The copies grid's columns follow the window's width.
  if (grigliaCopieRiempita_) AdattaTutteColonne(*StringGrid_cp);
}

// Gives the grids the common look and then widens column 1, which holds names or constant text and
// needs more room than the numbers.
void TFormStEtic::FormShow() {
  for (platform::Griglia* g :
       {StringGrid1, StringGrid2, StringGrid_td, StringGrid_dd, StringGrid_cp})
    ImpostaAspettoGriglia(*g);
  StringGrid1->ImpostaLarghezzaColonna(1, 150);
  StringGrid2->ImpostaLarghezzaColonna(1, 220);
  StringGrid_td->ImpostaLarghezzaColonna(1, 180);
  StringGrid_dd->ImpostaLarghezzaColonna(1, 180);
}

// Returns null until a row of an item grid has been clicked, and again after a tab change or a
// loading. Each caller has to test for it before using the grid.
platform::Griglia* TFormStEtic::GrigliaAttiva() const {
  switch (grigliaAttiva_) {
    case 1:
      return StringGrid1;
    case 2:
      return StringGrid2;
    case 3:
      return StringGrid_td;
    case 4:
      return StringGrid_dd;
    default:
      return nullptr;
  }
}

// Opening an item tab marks the layout as changed even if nothing is typed, because no handler
// marks it when a cell is edited. It also forgets the active row, so a button cannot act on a grid
// that is no longer in view.
void TFormStEtic::PageControl1Change(int indice) {
  QWidget* pagina = PageControl1->widget(indice);
  const bool voci = pagina == tabCampi_ || pagina == tabCostanti_ || pagina == tabTestata_ ||
                    pagina == tabDettaglio_;
  if (voci) {
    SegnaModificato();
    grigliaAttiva_ = 0;
    rigaAttiva_ = -1;
  }
  for (QPushButton* b :
       {BitBtn_allinea, BitBtn_carattere, BitBtn_cancella, BitBtn_copia, BitBtn_incolla}) {
    b->setVisible(voci);
    // The buttons appear with the tab but stay disabled until a click on a row gives them a
    // target.
    b->setEnabled(false);
  }
  // A grid already filled is left alone, so coming back to the tab keeps the counts typed there.
  if (pagina == tabCopie_ && !grigliaCopieRiempita_) RiempiGrigliaCopie();
}

// Empties the active row without asking. In the constants grid column 1 is the item's own text and
// goes too; in the others it is the field name and must stay.
void TFormStEtic::BitBtn_cancellaClick() {
  platform::Griglia* g = GrigliaAttiva();
  if (g == nullptr || rigaAttiva_ < 1) return;
  for (int c = grigliaAttiva_ == 2 ? 1 : 2; c <= 17; ++c)
    g->Modello().ImpostaCella(c, rigaAttiva_, QString());
  g->setFocus();
}

void TFormStEtic::BitBtn_copiaClick() {
  platform::Griglia* g = GrigliaAttiva();
  if (g == nullptr || rigaAttiva_ < 1) return;
  if (grigliaAttiva_ == 1 && rigaAttiva_ == VociCampiEtichetta) return;
  QStringList celle;
  // Column 0 is included only to keep list index and column number equal. CopiaRigaEtichetta
  // starts from index 1.
  for (int c = 0; c <= 17; ++c) celle << g->Cella(c, rigaAttiva_);
  AppuntiRigaEtichette = CopiaRigaEtichetta(celle);
  BitBtn_incolla->setEnabled(true);
}

// Reads the whole row, merges the copied fields into it and writes it back. Outside the constants
// grid column 1 is written with the name it already had.
void TFormStEtic::BitBtn_incollaClick() {
  platform::Griglia* g = GrigliaAttiva();
  if (g == nullptr || rigaAttiva_ < 1 || AppuntiRigaEtichette.trimmed().isEmpty()) return;
  QStringList celle;
  for (int c = 0; c <= 17; ++c) celle << g->Cella(c, rigaAttiva_);
  celle = IncollaRigaEtichetta(celle, AppuntiRigaEtichette, grigliaAttiva_ == 2);
  for (int c = 1; c <= 17; ++c) g->Modello().ImpostaCella(c, rigaAttiva_, celle[c]);
}

// Edits columns 5, 6 and 7 of the active row, which are the font name, style and size. The style
// is a sum of bits: 1 bold, 2 italic, 4 underlined, 8 struck out, so bold and underlined is 5.
// Cancelling leaves the three cells unchanged.
void TFormStEtic::BitBtn_carattereClick() {
  platform::Griglia* g = GrigliaAttiva();
  if (g == nullptr || rigaAttiva_ < 1) return;
  const int r = rigaAttiva_;
  bool errati = false;
  QFontDialog dialogo(this);
  dialogo.setObjectName(QStringLiteral("FontDialog1"));
  // A row without a font opens the dialog on its own default instead of a font with an empty name.
  if (!g->Cella(5, r).trimmed().isEmpty()) {
    QFont f(g->Cella(5, r).trimmed());
    const int stile = EtcLeggiIntero(g->Cella(6, r), errati);
    f.setBold(stile & 1);
    f.setItalic(stile & 2);
    f.setUnderline(stile & 4);
    f.setStrikeOut(stile & 8);
    // An empty or unreadable size reads as 0, which Qt doesn't accept as a point size. The limits
    // turn it into 6, and 100 into 72.
    f.setPointSize(std::clamp(EtcLeggiIntero(g->Cella(7, r), errati), 6, 72));
    dialogo.setCurrentFont(f);
  }
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  const QFont f = dialogo.selectedFont();
  const int stile =
      (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
  g->Modello().ImpostaCella(5, r, f.family());
  g->Modello().ImpostaCella(6, r, EtcInteroCella(stile));
  g->Modello().ImpostaCella(7, r, EtcInteroCella(f.pointSize()));
}

// Column 9 holds the alignment code. The present code goes in as the starting choice and comes
// back changed; if the choice is refused the cell is not written.
void TFormStEtic::BitBtn_allineaClick() {
  platform::Griglia* g = GrigliaAttiva();
  if (g == nullptr || rigaAttiva_ < 1) return;
  bool errati = false;
  int codice = EtcLeggiIntero(g->Cella(9, rigaAttiva_), errati);
  if (!ScegliAllineamento(codice, false, true)) return;
  g->Modello().ImpostaCella(9, rigaAttiva_, EtcInteroCella(codice));
}

// Adds the key to the end of the constant's text, so several can stand in one cell: "[AG1]"
// followed by "[AG2]" becomes "[AG1] [AG2]". The final trim removes the leading space that an
// empty cell would give.
void TFormStEtic::BitBtn_aggiungiClick() {
  if (grigliaAttiva_ != 2 || rigaAttiva_ < 1) return;
  const QString chiave = ComboBox_AG->currentText().section(u'=', 0, 0).trimmed();
  StringGrid2->Modello().ImpostaCella(
      1, rigaAttiva_, (StringGrid2->Cella(1, rigaAttiva_) + u' ' + chiave).trimmed());
}

// Lets the person pick a layout file and returns its name without folder and extension, the form
// in which Edit3 and the archive keep it. The filter shows files beginning with A for the articles
// archive and with C for the others. On false nome is unchanged.
bool TFormStEtic::ScegliFileEtichette(bool moduli, const QString& titolo, QString& nome) {
  const QString cartella = moduli ? DirModuli : DirArchivi;
  const QString prefisso =
      archivio_ == ArchivioArticoli ? QStringLiteral("A") : QStringLiteral("C");
  if (!ScegliFile(titolo, QString(), QString(), 0,
                  QStringLiteral("File etichette|") + prefisso + QStringLiteral("*.etc"),
                  EstensioneEtichette, cartella))
    return false;
  if (NomeFileScelto.trimmed().isEmpty()) return false;
  // Only the last extension is removed, so a name with a dot inside stays whole: "A1.2.etc" gives
  // "A1.2".
  nome = QFileInfo(NomeFileScelto).completeBaseName();
  return true;
}

// Switches to another layout file: both its name and its contents are taken over. The mark makes
// the next store record the new name in the archive even if nothing else is changed.
void TFormStEtic::BitBtn_cambiaClick(bool moduli) {
  QString nome;
  if (!ScegliFileEtichette(moduli, Label_file->text().trimmed(), nome)) return;
  Edit3->setText(nome);
  MostraParametriEtichette(nome);
  SegnaModificato();
}

// Takes the contents of another layout but keeps the name in Edit3, so the next store writes the
// imported values over the present file and leaves the source file as it was.
void TFormStEtic::BitBtn_importaClick(bool moduli) {
  QString nome;
  if (!ScegliFileEtichette(moduli, QStringLiteral("Etichette da copiare"), nome)) return;
  MostraParametriEtichette(nome);
  SegnaModificato();
}

// A name is required here, while preview and printing go on without one. The mark is set first
// because otherwise MemorizzaParametriEtichette could return true without writing. When editing a
// layout the window then closes; in print mode it stays open.
void TFormStEtic::BitBtn_salvaClick() {
  if (Edit3->text().trimmed().isEmpty()) {
    MostraErrore(QStringLiteral("Attenzione: indicare il nome del file etichette"));
    return;
  }
  SegnaModificato();
  if (!MemorizzaParametriEtichette()) return;
  if (!stampa_) accept();
}

// The window's values must reach ParametriEtichette before anything is drawn, since the layout
// itself is not among the arguments of the drawing call. If the layout is marked and has a name,
// this also writes it to its file.
void TFormStEtic::BitBtn_anteprimaClick() {
  MemorizzaParametriEtichette();
  // The copies tab may never have been opened. The grid has to be filled before OpzioniStampa
  // reads it, or ticked editing would hand over blank rows.
  if (!grigliaCopieRiempita_) RiempiGrigliaCopie();
  const QScreen* schermo = QGuiApplication::primaryScreen();
  // A fixed width stands in when there is no primary screen.
  const int larghezza = schermo != nullptr ? schermo->geometry().width() : 1024;
  platform::CursoreAttesaGuardia attesa;
  const AnteprimaEtichette a = DisegnaAnteprimaEtichette(Lavoro(), OpzioniStampa(), larghezza);
  const TParametriEtichette& p = ParametriEtichette;
  MostraAnteprimaStampa(a.immagine, false, QStringLiteral("Anteprima Etichette"), a.margine,
                        p.SpazioInizialeFoglio, p.SpazioSinistraFoglio, a.scala, a.scala);
}

// Stores the layout, asks for the printer and prints. The storing comes before the dialog, so
// cancelling there doesn't undo it.
void TFormStEtic::BitBtn_stampaClick() {
  MemorizzaParametriEtichette();
  if (!grigliaCopieRiempita_) RiempiGrigliaCopie();
  QPrinter stampante(QPrinter::HighResolution);
  {
    QPrintDialog dialogo(&stampante, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  }
  bool rifiutato = false;
  EsitoStampaEtichette esito;
  {
    platform::CursoreAttesaGuardia attesa;
    esito = StampaEtichetteSuStampante(stampante, Lavoro(), OpzioniStampa(), rifiutato);
  }
  if (rifiutato) {
    ComboBox_St->setCurrentIndex(0);
    if (ModificatoOk && !Edit3->text().trimmed().isEmpty())
      SalvaParametriEtichette(Edit3->text().trimmed());
  }
  // The window closes only after a successful run and if the box is ticked. After a failure it
  // stays open with its settings for another try.
  if (esito.ok && CheckBox_chiudi->isChecked()) accept();
}

// An empty file name means that no configuration was chosen, and nothing is written.
void TFormStEtic::SalvaConfigurazioneClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~18"), QString(),
                             QString(), QString(), true, false, true);
  if (file.isEmpty()) return;
  SalvaConfigurazioneEtichette(file, OpzioniFinestra());
}

void TFormStEtic::CaricaConfigurazioneClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~18"), QString(),
                             QString(), QString(), false, false, true);
  if (file.isEmpty()) return;
  // The options start as those now in the window and are applied only if the reading succeeds, so
  // a failed load leaves the window as it was.
  OpzioniFinestraEtichette o = OpzioniFinestra();
  if (!CaricaConfigurazioneEtichette(file, o)) return;
  ApplicaOpzioniFinestra(o);
}

// Opens the window and returns when it is closed. With stampa false it serves to edit the layout,
// with all elements of the archive available for the preview. The early returns come before the
// archive's list is touched; a new return further down would have to restore PElemtr.
void ApriStampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, Documento* documento,
                         bool schedaTestata, bool singolo, bool controllaArchivio,
                         const QString& titoliNote) {
  if (archivio == nullptr) return;
  StatoEtichette.testo = REC_254{};
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  if (controllaArchivio && !ControllaArchivioEsiste(static_cast<int>(archivio->TipoArc7))) return;
  if (stampa && chiediPrima) {
    if (!RicercaElementi(archivio, archivio->DAT.NomeElemento1s + QStringLiteral(" da stampare"),
                         false, true, false, false, false, false))
      return;
  }
  // The maker of the other bar-code kinds is in the program itself.
  StatoEtichette.generatoreCodici = true;
  // Saved after the search, so what is restored on closing is the list the search left behind.
  const PuntElem listaPrima = archivio->PElemtr;
  if (!stampa) {
    // For editing there was no search, so each element is marked as selected and the selection is
    // pointed at the head of the full list.
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
    archivio->PElemtr = archivio->PE;
  }
  Documento* doc = documento;
  TFormStEtic finestra(archivio, stampa, doc, schedaTestata, singolo, titoliNote);
  // Makes closing by "Salva" or a preview write the layout even if no control was touched.
  if (!stampa) finestra.ModificatoOk = true;
  QString nome = doc != nullptr ? archivio->DAT.NomeFEtichetteDoc : archivio->DAT.NomeFEtichetteArc;
  // A layout name that is blank or whose file is gone is replaced by the default one for the kind
  // of archive, so the window opens on a named layout.
  if (nome.trimmed().isEmpty() || !EsisteFileEtichette(nome))
    nome = FileEtichetteDefault(archivio == ArchivioArticoli);
  finestra.Edit3->setText(nome);
  finestra.MostraParametriEtichette(nome);
  finestra.ComboBox_AG->setCurrentIndex(0);
  // The copies handlers skipped the grid while the window was hidden, so it is filled here, once
  // the loaded rules are in the controls.
  if (doc != nullptr) finestra.RiempiGrigliaCopie();
  finestra.PageControl1->setCurrentIndex(0);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  ModificaCopieEtichette = finestra.CheckBox_modCopie->isChecked();
  archivio->PElemtr = listaPrima;
}

}  // namespace qo
