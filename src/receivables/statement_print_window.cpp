/*
 * Lets the person choose which statement movements to print, view, summarise, delete or turn into
 * PDF, and carries the choice out over the selected elements of an archive.
 * ApriStampaEstrattiConto runs the element search and opens the window; the window's start button
 * turns the controls into an OpzioniStampaEC for EseguiStampaEstrattiConto, which reads, filters
 * and handles one statement at a time. A mode number (0 print, 1 view, 2 summary, 3 delete, 4 PDF)
 * picks the texts, the visible controls and the branch of that loop. The statement in work sits in
 * the shared ListaEstrConto, so it must be freed before the next is read. The last choices stay in
 * globals, and a stored configuration is a list of rows read back strictly by position.
 */
#include "receivables/statement_print_window.h"

#include "foundation/files/file_names.h"
#include "receivables/statement_grid.h"
#include "receivables/statement_index.h"
#include "receivables/statement_summary.h"
#include "receivables/statement_window.h"
#include "receivables/statements.h"
#include "receivables/statements_ledger.h"

#include "analysis/charts/analysis_parameters.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/plain_text_print.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <memory>

namespace qo {

namespace {

using platform::CreaControllo;

// Text that does not convert counts as 0.0 and raises no message. For the two balance thresholds
// the callers then turn that 0 into 0.01, while the maximum allowance of Edit4 stays 0.
double LeggiImportoStEC(const QLineEdit* e) {
  bool errore = false;
  const double v = ConvertiRealeFlag(e->text().trimmed(), CodFormatoEstrattiConto, errore);
  return errore ? 0.0 : v;
}

// The text-print font: that of "font di Stampa" (a fixed-pitch face), in the size of the print
// settings.
QFont CarattereTestoEC() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A size of zero or less falls back to 8 points, because Qt accepts only point sizes above zero.
  f.setPointSizeF(DimCarattereInUso > 0 ? DimCarattereInUso : 8);
  return f;
}

// The characters of the rule line: "      ___" lengthened while its printed width stays below
// 95 % of the page width, at most 239 characters.
int CaratteriRigaStampanteEC(QPrinter& stampante, const QFont& carattere) {
  // Measured against the printer and not the screen, so that the text width and the page width
  // below are both in the printer's own pixels.
  const QFontMetricsF metrica(carattere, &stampante);
  const double limite =
      0.95 * stampante.pageLayout().paintRectPixels(stampante.resolution()).width();
  // The rule starts at nine characters, so the result is never below 9 even on a very narrow page.
  // With a paint area 4000 pixels wide the limit is 3800, and characters are added while the next
  // one still keeps the width under it.
  QString regola = QStringLiteral("      ___");
  while (regola.size() < 239 && metrica.horizontalAdvance(regola + u'_') < limite) regola += u'_';
  return int(regola.size());
}

// The document type of the archive's series: purchases for the suppliers' kind, sales
// otherwise.
int TipoDocumentoSerieEC(const RecArchivio* a) {
  // A null archive counts as sales.
  return a != nullptr && a->TipoArc7 == AFornitori7 ? 5 : 1;
}

// The row is the mode, the column the use: 1 the open-items box, 2 the start button, 3 the window
// title, 4 the first entry of RadioGroup4. The mode is clamped to the table but quale is not, so a
// caller must pass 0 to 4.
QString TestoModoStEC(int modo, int quale) {
  static const char* const testi[5][5] = {
      {" Stampa operazioni: ", "Stampa solo le partite aperte", "Stampa", "Stampa Estratto Conto",
       "Stampa tutte le operazioni"},
      {" Visualizza operazioni: ", "Visualizza solo le partite aperte", "Visualizza",
       "Visualizza Estratto Conto", "Visualizza tutte le operazioni"},
      {" Riepiloga le operazioni: ", "Stampa solo le partite aperte", "Riepilogo",
       "Riepilogo Estratti Conto", "Riepilogo di tutte le operazioni"},
      {" Cancella operazioni: ", "Stampa solo le partite aperte", "Cancella",
       "Cancella Estratti Conto", "Cancella tutte le operazioni"},
      {" Seleziona operazioni: ", "Utilizza solo le partite aperte", "Crea",
       "Crea Estratto Conto in PDF", "Utilizza tutte le operazioni"}};
  return QString::fromUtf8(testi[std::clamp(modo, 0, 4)][quale]);
}

// The second entry of RadioGroup4, the one that opens the filters in GroupBox1; it goes with
// column 4 of TestoModoStEC for the same mode.
QString SecondaVoceModoStEC(int modo) {
  static const char* const voci[5] = {
      "Seleziona le operazioni da stampare", "Seleziona le operazioni da visualizzare",
      "Seleziona le operazioni da riepilogare", "Seleziona le operazioni da cancellare",
      "Seleziona le operazioni"};
  return QString::fromUtf8(voci[std::clamp(modo, 0, 4)]);
}

// The sender's lines are added only when their setting is on. The recipient works differently:
// name and address are filled in either way and the setting travels along as a flag.
IntestazioneTestoEC IntestazioneTestoStEC(const RecArchivio* a, const ELEM* e) {
  IntestazioneTestoEC t;
  if (EcStampaMittenteOk)
    for (const QString& r : RigheIntestazioneDitta) t.mittente << r;
  t.destinatario = EcStampaDestinatarioOk;
  IndirizzoElemento(a, e, t.nome, t.continuazione, t.indirizzo, t.localita);
  return t;
}

}  // namespace

// The controls are created, preset from the globals and laid out first; the signals are connected
// after that. The order matters: presetting CheckBox2 with its handler already connected could
// change the statement selection while the window is still being built. The closing
// AggiornaVisibilita then works out the first visible state once.
TFormStEstC::TFormStEstC(RecArchivio* archivio, int modo, bool piuElementi)
    : FinestraModale(nullptr, "TFormStEstC", TestoModoStEC(modo, 3)),
      archivio_(archivio),
      modo_(modo),
      piuElementi_(piuElementi) {
  RadioGroup4 = new platform::GruppoRadio(this, "RadioGroup4", QString(),
                                          {TestoModoStEC(modo, 4), SecondaVoceModoStEC(modo)});
  RadioGroup4->ImpostaItemIndex(0);
  GroupBox1 = CreaControllo<QWidget>(this, "GroupBox1");
  RadioButton1 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton1",
                                             QStringLiteral("intero  Estratto Conto"));
  RadioButton1b = CreaControllo<QRadioButton>(GroupBox1, "RadioButton1b",
                                              QStringLiteral("alla data odierna "));
  RadioButton2 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton2", QStringLiteral("da data ..."));
  RadioButton3 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton3",
                                             QStringLiteral("fino alla data ..."));
  // One group makes the four periods exclusive: checking one unchecks the others.
  // ApplicaConfigurazione relies on this when it checks the stored period without clearing the
  // current one.
  auto* periodi = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButton1, RadioButton1b, RadioButton2, RadioButton3}) periodi->addButton(r);
  RadioButton1->setChecked(true);
  // The range is set before the date, so the field holds nothing outside the years 1900 to 2400.
  auto data = [this](const char* nome, const QDate& d) {
    auto* e = platform::CreaCampoData(GroupBox1, nome);
    e->setDateRange(QDate(1900, 1, 1), QDate(2400, 12, 31));
    e->setDate(d);
    return e;
  };
  // The dates kept from the last run of this program, first 1 January of the working year and
  // the working date.
  DateTimePicker1 =
      data("DateTimePicker1", StampaEcDaData.isValid() ? StampaEcDaData : QDate(AnnoLavoro, 1, 1));
  DateTimePicker2 =
      data("DateTimePicker2", StampaEcAData.isValid() ? StampaEcAData : DataLavoroQ());
  DateTimePicker3 =
      data("DateTimePicker3", StampaEcFinoData.isValid() ? StampaEcFinoData : DataLavoroQ());
  auto* labelA = CreaControllo<QLabel>(GroupBox1, "Label_a", QStringLiteral("a data"));
  RadioGroup3 =
      new platform::GruppoRadio(GroupBox1, "RadioGroup3", QStringLiteral(" movimenti ... "),
                                {QStringLiteral("tutti"), QStringLiteral("in Dare"),
                                 QStringLiteral("in Avere"), QStringLiteral("con descr.")},
                                2);
  RadioGroup3->ImpostaItemIndex(0);
  Edit3 = CreaControllo<QLineEdit>(GroupBox1, "Edit3");
  auto* labelDescr =
      CreaControllo<QLabel>(GroupBox1, "Label_descr", QStringLiteral("descrizione da ricercare"));
  // The series of the documents: shown only when the archive's document type has several.
  const int tipoSerie = TipoDocumentoSerieEC(archivio);
  GroupBox_Boll = CreaControllo<QGroupBox>(GroupBox1, "GroupBox_Boll",
                                           QStringLiteral(" Bollettari da considerare "));
  CheckBox_boll = CreaControllo<QCheckBox>(GroupBox_Boll, "CheckBox_boll", QStringLiteral("Tutti"));
  CheckBox_boll->setChecked(true);
  CheckListBox_Boll = CreaControllo<QListWidget>(GroupBox_Boll, "CheckListBox_Boll");
  // A row's position is its only link to the series: Opzioni copies the ticks by index and the
  // stored configuration keeps them as a string of S and N in the same order. Sorting or filtering
  // this list would attach the ticks to other series.
  for (const QString& nome : ElencoNomiBollettari(tipoSerie)) {
    auto* voce = new QListWidgetItem(nome, CheckListBox_Boll);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // Setting a state, even unchecked, is what makes Qt draw the check box; the flag alone does
    // not.
    voce->setCheckState(Qt::Unchecked);
  }
  CheckListBox_Boll->setMaximumHeight(70);
  platform::LayoutFinestra(GroupBox_Boll, {CheckBox_boll, CheckListBox_Boll});
  // The visibility is also data: Opzioni hands it on as serieVisibile.
  GroupBox_Boll->setVisible(!BollettarioUnico(tipoSerie));
  RadioGroup_RpSal = new platform::GruppoRadio(
      GroupBox1, "RadioGroup_RpSal", QStringLiteral(" riporta saldo precedente ... "),
      {QStringLiteral("no"), QStringLiteral("in Dare/Avere"), QStringLiteral("solo in Dare"),
       QStringLiteral("solo in Avere")},
      2);
  RadioGroup_RpSal->ImpostaItemIndex(0);
  CheckBox2 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox2", TestoModoStEC(modo, 1));
  CheckBox_saldo = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_saldo",
                                            QStringLiteral("Ridistribuire l'eventuale saldo finale"));
  auto* labelAb = CreaControllo<QLabel>(GroupBox1, "Label_ab",
                                        QStringLiteral("Max abbuono da considerare"));
  Edit4 = CreaControllo<QLineEdit>(GroupBox1, "Edit4");
  // A kept allowance of 0 is shown as 0.01, so a run made with 0 does not bring the 0 back at the
  // next opening.
  Edit4->setText(ImportoEC(AbbuonoMax != 0.0 ? AbbuonoMax : 0.01));
  RadioGroup1 = new platform::GruppoRadio(
      GroupBox1, "RadioGroup1", QStringLiteral(" Considera solo gli estratti conto:  "),
      {QStringLiteral("tutti"), QStringLiteral("a saldo"), QStringLiteral("non a saldo"),
       QStringLiteral("con saldo minore di ..."), QStringLiteral("con saldo Maggiore di ..."),
       QStringLiteral("movimentati"), QStringLiteral("non movimentati")},
      2);
  RadioGroup1->ImpostaItemIndex(0);
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(GroupBox1, "Edit2");
  // The options kept from the last run; the thresholds preset to 0.01 when 0.
  Edit1->setText(ImportoEC(EcSaldoMinore != 0.0 ? EcSaldoMinore : 0.01));
  Edit2->setText(ImportoEC(EcSaldoMaggiore != 0.0 ? EcSaldoMaggiore : 0.01));
  // Clamped to the four entries, so a kept value outside them still selects an existing one.
  RadioGroup_RpSal->ImpostaItemIndex(std::clamp(RiportoSaldoPrecedente, 0, 3));
  CheckBox2->setChecked(SoloPartiteAperteOk);
  CheckBox_saldo->setChecked(RidistribuisciSaldoOk);
  platform::LayoutFinestra(
      GroupBox1,
      {platform::LayoutRiga(
           {platform::LayoutColonna(
                {platform::LayoutRiga({RadioButton1, RadioButton1b, platform::Elastico{}}),
                 platform::LayoutRiga({RadioButton2, DateTimePicker1, labelA, DateTimePicker2,
                                       platform::Elastico{}}),
                 platform::LayoutRiga({RadioButton3, DateTimePicker3, platform::Elastico{}})}),
            RadioGroup_RpSal}),
       platform::LayoutRiga(
           {RadioGroup3, platform::LayoutColonna({labelDescr, Edit3}), GroupBox_Boll}),
       platform::LayoutRiga({CheckBox2, CheckBox_saldo, labelAb, Edit4, platform::Elastico{}}),
       platform::LayoutRiga({RadioGroup1, platform::LayoutColonna({Edit1, Edit2})})});
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3",
                                       QStringLiteral("Stampa più E/C sulla stessa pagina"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4",
                                       QStringLiteral("Visualizza anche le singole operazioni degli E/C"));
  CheckBox3->setChecked(StampaPiuEcPaginaOk);
  Label2 = CreaControllo<QLabel>(this, "Label2", QStringLiteral("font di Stampa"));
  Label2->setFont(CarattereTestoEC());
  Label3 = CreaControllo<QLabel>(this, "Label3", QStringLiteral("* * * Cancella e/c * * *"));
  Label3->setVisible(modo == 3);
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", TestoModoStEC(modo, 2));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {JvXPButton5, JvXPButton6, Label2, platform::Elastico{}, BitBtn_Help, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {Label3, RadioGroup4, GroupBox1, CheckBox3, CheckBox4, pannello});
  resize(760, 640);
  MantieniGeometria();
  QString caption;
  PrefissoCaption(TestoModoStEC(modo, 3), caption);
  setWindowTitle(caption);
  // Set before the signals are connected, like the other presets; the last call of the constructor
  // shows or hides GroupBox1 accordingly.
  RadioGroup4->ImpostaItemIndex(std::clamp(StampaEcSceltaOperazioni, 0, 1));

  // One refresh serves all the controls that show or hide others. Changing the period fires
  // toggled twice, for the button left and for the one taken; that does no harm, as the refresh
  // recomputes everything from the current state.
  auto aggiorna = [this] { AggiornaVisibilita(); };
  for (platform::GruppoRadio* g : {RadioGroup4, RadioGroup3, RadioGroup_RpSal, RadioGroup1})
    connect(g, &platform::GruppoRadio::Cliccato, this, aggiorna);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton1, RadioButton1b, RadioButton2, RadioButton3, CheckBox_saldo, CheckBox4,
           CheckBox_boll})
    connect(b, &QAbstractButton::toggled, this, aggiorna);
  // Open items switched on (which shows the redistribution box) turn 'tutti' into 'non a
  // saldo'.
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool spuntato) {
    // Must come before the test below: the visibility of CheckBox_saldo depends on the tick that
    // has just changed.
    AggiornaVisibilita();
    if (spuntato && CheckBox_saldo->isVisibleTo(this) && RadioGroup1->ItemIndex() == 0) {
      RadioGroup1->ImpostaItemIndex(2);
      // The second refresh follows the new choice. When RadioGroup1 is hidden, as with a single
      // selected element, it also puts the choice back to 'tutti', so the switch to 'non a saldo'
      // lasts only where the person can see it.
      AggiornaVisibilita();
    }
  });
  // On leaving the field the amount is rewritten in the statements' number format; text that
  // cannot be read becomes a formatted 0.
  for (QLineEdit* e : {Edit1, Edit2, Edit4})
    connect(e, &QLineEdit::editingFinished, this,
            [e] { e->setText(ImportoEC(LeggiImportoStEC(e))); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormStEstC::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this, [this] { ApriHelp(PaginaHelp()); });
  connect(JvXPButton5, &QPushButton::clicked, this, &TFormStEstC::JvXPButton5Click);
  connect(JvXPButton6, &QPushButton::clicked, this, &TFormStEstC::JvXPButton6Click);
  AggiornaVisibilita();
}

// The two tables are indexed by mode and must stay in the same order as the texts of
// TestoModoStEC. Anything but the suppliers' kind, a null archive included, gets the customers'
// page.
QString TFormStEstC::PaginaHelp() const {
  static const char* const fornitori[5] = {"stampa_ec_fornitori.html", "ricerca_ec_fornitori.html",
                                           "riepilogo_ec_fornitori.html",
                                           "cancella_ec_fornitori.html", "crea_ec_pdf_f.html"};
  static const char* const clienti[5] = {"stampa_ec_clienti.html", "ricerca_ec_clienti.html",
                                         "riepilogo_ec_clienti.html", "cancella_ec_clienti.html",
                                         "crea_ec_pdf_c.html"};
  const bool perFornitori = archivio_ != nullptr && archivio_->TipoArc7 == AFornitori7;
  const int m = std::clamp(modo_, 0, 4);
  return QStringLiteral("estratti_conto\\") +
         QString::fromLatin1(perFornitori ? fornitori[m] : clienti[m]);
}

// Recomputes the whole visible state from the controls, so it can be called at any time and in any
// number. The order inside counts: RadioGroup1 is reset before its index is read, and
// CheckBox_saldo is shown or hidden before the allowance field asks for it. Opzioni later reads
// these visibilities as part of the choice, so a change here also changes what a run does.
void TFormStEstC::AggiornaVisibilita() {
  const bool gruppo = RadioGroup4->ItemIndex() == 1;
  GroupBox1->setVisible(gruppo);
  CheckListBox_Boll->setVisible(!CheckBox_boll->isChecked());
  const bool da = RadioButton2->isChecked();
  DateTimePicker1->setVisible(da);
  DateTimePicker2->setVisible(da);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_a"))) l->setVisible(da);
  DateTimePicker3->setVisible(RadioButton3->isChecked());
  Edit3->setVisible(RadioGroup3->ItemIndex() == 3);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_descr")))
    l->setVisible(RadioGroup3->ItemIndex() == 3);
  // Offered with the 'da data' period in every mode but the summary; deletion offers it also for
  // 'alla data odierna' and 'fino alla data'. With 'alla data odierna' checked, mode 3 shows it
  // and mode 0 hides it.
  RadioGroup_RpSal->setVisible(
      (da && modo_ != 2) ||
      (modo_ == 3 && (RadioButton1b->isChecked() || RadioButton3->isChecked())));
  // Choosing statements by balance makes sense only among several elements, and deletion never
  // offers it.
  const bool selezione = gruppo && piuElementi_ && modo_ != 3;
  RadioGroup1->setVisible(selezione);
  // A hidden choice must not go on filtering, so it returns to 'tutti'. The index read further
  // down is then 0, which hides both threshold fields as well.
  if (!selezione) RadioGroup1->ImpostaItemIndex(0);
  const int mov = RadioGroup3->ItemIndex();
  // Open items need both columns, so they are offered for all movements (0) or those with a
  // description (3), not for debit or credit alone. The summary has them only when it lists the
  // single operations, deletion not at all.
  const bool aperte = gruppo && (mov == 0 || mov == 3) &&
                      (modo_ == 0 || modo_ == 1 || modo_ == 4 || (modo_ == 2 && CheckBox4->isChecked()));
  CheckBox2->setVisible(aperte);
  CheckBox_saldo->setVisible(aperte && CheckBox2->isChecked());
  const int sel = RadioGroup1->ItemIndex();
  // isVisibleTo answers as if the window were already shown, which makes this work from the
  // constructor too, where isVisible would still be false. The allowance goes with redistribution
  // and with choices 1, 2, 5 and 6; 'con saldo minore' (3) and 'Maggiore' (4) use Edit1 and Edit2
  // instead.
  const bool abbuono = gruppo && (CheckBox_saldo->isVisibleTo(this) || sel == 1 || sel == 2 ||
                                  sel == 5 || sel == 6);
  Edit4->setVisible(abbuono);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_ab"))) l->setVisible(abbuono);
  Edit1->setVisible(sel == 3);
  Edit2->setVisible(sel == 4);
  CheckBox3->setVisible(modo_ == 0);
  CheckBox4->setVisible(modo_ == 2);
}

// Takes a snapshot of the controls. An option that depends on a hidden control is passed with that
// visibility or switched off, so a tick left over from an earlier choice has no effect on open
// items, redistribution or selection.
OpzioniStampaEC TFormStEstC::Opzioni() const {
  OpzioniStampaEC o;
  o.modo = modo_;
  o.cliente = archivio_ != nullptr && archivio_->NOME_ARCH7 == QStringLiteral("CLIENTI");
  o.unaPagina = modo_ == 0 && CheckBox3->isChecked();
  o.singoleOperazioni = modo_ == 2 && CheckBox4->isChecked();
  o.abbuono = LeggiImportoStEC(Edit4);
  // Returns with the mode, the kind of archive, the one-page and single-operation flags and the
  // allowance filled in; the filters keep the defaults of OpzioniStampaEC.
  if (RadioGroup4->ItemIndex() != 1) return o;  // every movement of the whole statement
  // The period becomes 0 whole statement, 1 up to today, 2 from date to date, 3 up to a date. The
  // three dates are copied whatever the period, so this code alone tells which of them the person
  // meant.
  o.periodo = RadioButton1b->isChecked() ? 1 : RadioButton2->isChecked() ? 2
              : RadioButton3->isChecked() ? 3 : 0;
  o.daData = DateTimePicker1->date();
  o.aData = DateTimePicker2->date();
  o.finoData = DateTimePicker3->date();
  // A negative index is taken as the first entry, 'tutti'.
  o.movimenti = std::max(0, RadioGroup3->ItemIndex());
  o.descrizione = Edit3->text();
  o.serieVisibile = GroupBox_Boll->isVisibleTo(this);
  o.serieTutte = CheckBox_boll->isChecked();
  // Stops at the shorter of the list and o.serie, which keeps its own size; this bound prevents a
  // write past its end.
  for (int i = 0; i < CheckListBox_Boll->count() && i < int(o.serie.size()); ++i)
    o.serie[size_t(i)] = CheckListBox_Boll->item(i)->checkState() == Qt::Checked;
  o.riportaVisibile = RadioGroup_RpSal->isVisibleTo(this);
  o.riportaSaldo = std::max(0, RadioGroup_RpSal->ItemIndex());
  o.partiteAperte = CheckBox2->isVisibleTo(this) && CheckBox2->isChecked();
  // Built on partiteAperte, so redistribution can never be on without open items.
  o.ridistribuisci =
      o.partiteAperte && CheckBox_saldo->isVisibleTo(this) && CheckBox_saldo->isChecked();
  o.selezione = RadioGroup1->isVisibleTo(this) ? std::max(0, RadioGroup1->ItemIndex()) : 0;
  o.sogliaMinore = LeggiImportoStEC(Edit1);
  o.sogliaMaggiore = LeggiImportoStEC(Edit2);
  // An empty or unreadable threshold arrives here as 0 and is raised to 0.01, the same value
  // BitBtn1Click keeps for the next run.
  if (o.sogliaMinore == 0.0) o.sogliaMinore = 0.01;
  if (o.sogliaMaggiore == 0.0) o.sogliaMaggiore = 0.01;
  return o;
}

// Fixes the controls, keeps them in the globals, then runs the job while the window is still open.
// With the first entry of RadioGroup4 the cleared boxes are what gets kept, so such a run also
// forgets the earlier open-items, redistribution and one-page choices.
void TFormStEstC::BitBtn1Click() {
  if (RadioGroup4->ItemIndex() != 1) {
    // Every movement: whole statement, 'tutti', 'tutti', no open items, one job each.
    RadioButton1->setChecked(true);
    RadioGroup3->ImpostaItemIndex(0);
    RadioGroup1->ImpostaItemIndex(0);
    CheckBox2->setChecked(false);
    CheckBox_saldo->setChecked(false);
    // Opzioni reads this box even when the filters are not in use, so clearing it is what gives
    // each statement its own print job.
    CheckBox3->setChecked(false);
  }
  // Keeps a second click from starting another run while this one is working.
  BitBtn1->setEnabled(false);
  // The thresholds preset to 0.01 when 0.
  EcSaldoMinore = LeggiImportoStEC(Edit1);
  if (EcSaldoMinore == 0.0) EcSaldoMinore = 0.01;
  EcSaldoMaggiore = LeggiImportoStEC(Edit2);
  if (EcSaldoMaggiore == 0.0) EcSaldoMaggiore = 0.01;
  // Kept as typed, 0 included; the 0.01 is put in by the constructor at the next opening.
  AbbuonoMax = LeggiImportoStEC(Edit4);
  RiportoSaldoPrecedente = std::max(0, RadioGroup_RpSal->ItemIndex());
  SoloPartiteAperteOk = CheckBox2->isChecked();
  RidistribuisciSaldoOk = CheckBox_saldo->isChecked();
  StampaPiuEcPaginaOk = CheckBox3->isChecked();
  // Opzioni is called after the resets above, so the run sees the same state the globals have just
  // received.
  EseguiStampaEstrattiConto(archivio_, Opzioni());
  // Viewing opens no wait message, so there is none to finish.
  if (modo_ != 1) {
    AggiornaMessaggioTradotto(QStringLiteral("Fine"));
    ChiudiMessaggio();
  }
  // The window closes whatever the run returned, also after a "No" to one of its questions.
  accept();
}

// The order of these calls is the file format: the rows carry no names and ApplicaConfigurazione
// reads them back in the same sequence. A value inserted in the middle would shift all that follow
// in configurations already stored, so a new one belongs at the end, in both methods.
QStringList TFormStEstC::RigheConfigurazione() const {
  RigheParametriAnalisi r;
  r.Interruttore(CheckBox_boll->isChecked());
  r.Interruttore(CheckBox_saldo->isChecked());
  r.Intero(std::max(0, RadioGroup_RpSal->ItemIndex()));
  r.Interruttore(CheckBox2->isChecked());
  r.Interruttore(CheckBox3->isChecked());
  QString serie;
  // One letter for each row of the list: three series with the first and the third ticked give
  // "SNS".
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    serie += CheckListBox_Boll->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  r.Testo(serie);
  // Dates are stored as day numbers, which do not depend on a date format; on reading, a number of
  // 0 or less leaves the field's date as it is.
  r.Intero(int(NumeroGiornoData(DateTimePicker1->date())));
  r.Intero(int(NumeroGiornoData(DateTimePicker2->date())));
  r.Testo(Edit1->text());
  r.Testo(Edit2->text());
  r.Testo(Edit3->text());
  r.Testo(Edit4->text());
  r.Interruttore(RadioButton1->isChecked());
  r.Interruttore(RadioButton1b->isChecked());
  r.Interruttore(RadioButton2->isChecked());
  r.Intero(std::max(0, RadioGroup1->ItemIndex()));
  r.Intero(std::max(0, RadioGroup3->ItemIndex()));
  r.Intero(std::max(0, RadioGroup4->ItemIndex()));
  r.Interruttore(RadioButton3->isChecked());
  r.Intero(int(NumeroGiornoData(DateTimePicker3->date())));
  return r.Righe(60);
}

void TFormStEstC::ApplicaConfigurazione(const QStringList& righe) {
  // Read whole first, then applied with the operation choice before the options that depend
  // on it (a visibility refresh in between would reset the statement selection).
  LettoreParametriAnalisi r(righe);
  const bool serieTutte = r.Interruttore();
  const bool ridistribuisci = r.Interruttore();
  int riporto = RadioGroup_RpSal->ItemIndex();
  r.Indice(riporto);
  const bool aperte = r.Interruttore();
  const bool unaPagina = r.Interruttore();
  const QString serie = r.Testo();
  const int giorno1 = r.Indice();
  const int giorno2 = r.Indice();
  // The declarations of one statement are initialised from left to right, so the four texts come
  // off the reader in file order. The same holds for the three switches below.
  const QString testo1 = r.Testo(), testo2 = r.Testo(), testo3 = r.Testo(), testo4 = r.Testo();
  const bool intero = r.Interruttore(), odierna = r.Interruttore(), daData = r.Interruttore();
  int selezione = RadioGroup1->ItemIndex(), movimenti = RadioGroup3->ItemIndex(),
      operazioni = RadioGroup4->ItemIndex();
  r.Indice(selezione);
  r.Indice(movimenti);
  r.Indice(operazioni);
  const bool fino = r.Interruttore();
  const int giorno3 = r.Indice();

  // Clamped like the other indexes below, because the rows come from a file and may hold any
  // number.
  RadioGroup4->ImpostaItemIndex(std::clamp(operazioni, 0, 1));
  CheckBox_boll->setChecked(serieTutte);
  // Series beyond the end of the stored string are unticked: "SN" applied to three rows ticks the
  // first alone. A lower-case s counts as well.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(
        i < serie.size() && serie.at(i).toUpper() == u'S' ? Qt::Checked : Qt::Unchecked);
  // When several are true the last one wins, through the exclusive group; when none is, the
  // current period stays.
  if (intero) RadioButton1->setChecked(true);
  if (odierna) RadioButton1b->setChecked(true);
  if (daData) RadioButton2->setChecked(true);
  if (fino) RadioButton3->setChecked(true);
  if (giorno1 > 0) DateTimePicker1->setDate(DataNumeroGiorno(giorno1));
  if (giorno2 > 0) DateTimePicker2->setDate(DataNumeroGiorno(giorno2));
  if (giorno3 > 0) DateTimePicker3->setDate(DataNumeroGiorno(giorno3));
  RadioGroup3->ImpostaItemIndex(std::clamp(movimenti, 0, 3));
  RadioGroup_RpSal->ImpostaItemIndex(std::clamp(riporto, 0, 3));
  // This may fire the handler that moves 'tutti' to 'non a saldo'. The stored selection is set
  // further down, after that, and so has the last word.
  CheckBox2->setChecked(aperte);
  CheckBox_saldo->setChecked(ridistribuisci);
  CheckBox3->setChecked(unaPagina);
  Edit1->setText(testo1);
  Edit2->setText(testo2);
  Edit3->setText(testo3);
  Edit4->setText(testo4);
  AggiornaVisibilita();
  // Set between two refreshes. The first shows RadioGroup1 if the new state allows it; the second
  // follows the index, so a stored 3 shows Edit1. With a single element selected, the second puts
  // the choice back to 0.
  RadioGroup1->ImpostaItemIndex(std::clamp(selezione, 0, 6));
  AggiornaVisibilita();
  // Told at the end, with whatever was read already applied to the controls.
  if (r.Errore()) SegnalaDatiErrati(true, QString());
}

bool TFormStEstC::SalvaConfigurazione(const QString& file) const {
  return SalvaFileParametriAnalisi(file, RigheConfigurazione());
}

// When the file cannot be loaded the controls stay as they were.
bool TFormStEstC::CaricaConfigurazione(const QString& file) {
  QStringList righe;
  if (!CaricaFileParametriAnalisi(file, righe)) return false;
  ApplicaConfigurazione(righe);
  return true;
}

// The call differs from that of JvXPButton6Click in the first switch alone, true to store and
// false to load. A blank name means that no configuration was chosen, and nothing is written.
void TFormStEstC::JvXPButton5Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~09"), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaConfigurazione(file);
}

void TFormStEstC::JvXPButton6Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~09"), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  CaricaConfigurazione(file);
}

// Returns the number of statements handled, 0 when the archive is null or the person refuses a
// question or the print dialog. All the questions come before the index is loaded and a statement
// is read, so a refusal leaves the statements untouched.
int EseguiStampaEstrattiConto(RecArchivio* archivio, const OpzioniStampaEC& o) {
  if (archivio == nullptr) return 0;
  const QString attesa = QString::fromLatin1(o.modo == 0 || o.modo == 4 ? "Stampo"
                                             : o.modo == 2              ? "Elaboro"
                                             : o.modo == 3              ? "Cancello"
                                                                        : "") +
                         QStringLiteral(" Estratto Conto - ");
  // Removed at the start so that, at the end, its presence points to errors met during this run.
  QFile::remove(PercorsoErrArch());
  // Gathered before anything else because the total is needed by the questions and by the progress
  // text. The pointers belong to the archive and are not freed here.
  std::vector<ELEM*> scelti;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) scelti.push_back(e);
  const int n = int(scelti.size());
  // One or two statements print without a question, three or more ask first; the PDF mode below
  // follows the same rule.
  if (o.modo == 0 && n > 2 &&
      !Conferma(QStringLiteral("Confermi la stampa di ") + QString::number(n) +
                QStringLiteral(" E/C")))
    return 0;
  if (o.modo == 4 && n > 2 &&
      !Conferma(QStringLiteral("Confermi la creazione di ") + QString::number(n) +
                QStringLiteral(" E/C in PDF")))
    return 0;
  // The summary gathers rows across the loop, so those of an earlier run are dropped first.
  if (o.modo == 2) LiberaRiepilogoEC();
  std::unique_ptr<QPrinter> stampante;
  // One printer object serves the whole run, so what is chosen in the dialog holds for all the
  // statements. In the other modes it stays null and the line width falls back to 100 characters.
  if (o.modo == 0) {
    stampante = std::make_unique<QPrinter>();
    stampante->setDocName(QStringLiteral("Estratto Conto"));
    QPrintDialog dialogo(stampante.get());
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return 0;
  }
  // Deletion asks even for a single statement, unlike printing and PDF.
  if (o.modo == 3 && !Conferma(QStringLiteral("Confermi Cancellazione E/C"))) return 0;
  if (o.modo != 1) ApriMessaggioAttesa(attesa);
  const QFont carattere = CarattereTestoEC();
  const int caratteriRiga = stampante ? CaratteriRigaStampanteEC(*stampante, carattere) : 100;
  // Links the elements to their statements before the first read. Compaction is allowed only for a
  // deletion outside network mode.
  CaricaIndiceEstrattoConto(archivio, o.modo == 3 && !ModoRete, false);
  const QDate data = DataEstrattoContoEC(o);
  QStringList unaPagina;
  QStringList nonLetti;
  // indice counts the elements reached and feeds the progress text; elaborati counts those carried
  // through and is what the caller gets.
  int elaborati = 0, cancellati = 0, contatore = 1, indice = 0;
  bool stampaFallita = false;
  for (ELEM* e : scelti) {
    ++indice;
    if (o.modo != 1)
      AggiornaMessaggioTradottoCon(attesa, QString::number(indice) + u'/' + QString::number(n));
    // esiste starts as true, so a failed read counts as an error unless the reader says that no
    // statement exists. An element without a statement goes on as an empty one.
    bool esiste = true, incompleto = false;
    const bool letto = LeggiEstrattoConto(archivio, e, &esiste, &incompleto);
    if ((!letto && esiste) || incompleto) {
      // Never printed as an empty statement, never saved back over the stored one.
      nonLetti << PrimoCampoElemento(archivio, e).trimmed();
      LiberaEstrattoConto();
      continue;
    }
    // The filters work on a copy. ListaEstrConto keeps the full statement until a mode puts the
    // filtered list back, which viewing, deletion and PDF do because their functions work on the
    // shared list.
    QList<NodoEstrConto> movimenti = ListaEstrConto;
    const int tolti = FiltraMovimentiEC(movimenti, o);
    // Left out for deletion: there, whatever is missing from the list is deleted on saving, and
    // reducing to open items would delete settled movements too.
    if (o.modo != 3 && o.partiteAperte) PartiteAperteEC(movimenti, o);
    double dare = 0.0, avere = 0.0;
    // Also fills the two totals that the summary uses. A statement outside the chosen selection is
    // passed over and not counted.
    if (!SelezionaPerSaldoEC(movimenti, o, dare, avere)) {
      LiberaEstrattoConto();
      continue;
    }
    const QString nome = PrimoCampoElemento(archivio, e).trimmed();
    switch (o.modo) {
      case 0: {
        const QStringList righe = StampaTestoEstrattoConto(
            movimenti, IntestazioneTestoStEC(archivio, e), data, caratteriRiga);
        // With several statements on a page the lines are only collected here, three blank lines
        // after each, and printed as a single job after the loop.
        if (o.unaPagina) {
          unaPagina << righe << QString() << QString() << QString();
        } else {
          QString errore;
          if (!StampaRigheTesto(*stampante, righe, carattere, &errore)) {
            MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
            // A break here would leave only the switch, so the flag ends the loop further down,
            // once the statement has been freed.
            stampaFallita = true;
          }
        }
        break;
      }
      case 1: {
        ListaEstrConto = movimenti;
        // The last argument tells the window whether there are more statements to go through. A
        // false answer ends the run, with this statement counted.
        const bool avanti =
            MostraFinestraEstrattoConto(archivio, e, false, true, false, true, false, n > 1);
        LiberaEstrattoConto();
        ++elaborati;
        if (!avanti) return elaborati;
        continue;
      }
      case 2:
        AggiungiRiepilogoEC(NomeCittaElemento(archivio, e), movimenti, avere, dare,
                            o.singoleOperazioni, contatore);
        break;
      case 3:
        // The statement saved as filtered: the removed movements are deleted.
        ListaEstrConto = movimenti;
        // The removed movements enter the total only once the save has succeeded; otherwise the
        // element is named in the message at the end.
        if (SalvaEstrattoConto(archivio, e))
          cancellati += tolti;
        else
          nonLetti << nome;
        break;
      case 4:
        ListaEstrConto = movimenti;
        // A PDF that was not made is not counted, so the closing message gives the number really
        // created.
        if (!StampaEstrattoContoDiretta(archivio, e, true, NomeDocumentoPdfEstrattoConto(archivio, e))) {
          LiberaEstrattoConto();
          continue;
        }
        break;
      default: break;
    }
    LiberaEstrattoConto();
    // Comes after the list is freed and before the count: the statement that failed is not counted
    // and the remaining ones are not tried.
    if (stampaFallita) break;
    ++elaborati;
  }
  // The single job for all the statements collected; nothing is sent when none passed the filters.
  if (o.modo == 0 && o.unaPagina && !unaPagina.isEmpty()) {
    QString errore;
    if (!StampaRigheTesto(*stampante, unaPagina, carattere, &errore))
      MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
  }
  if (o.modo != 1) ChiudiMessaggio();
  if (ComandiRiservatiOk && QFile::exists(PercorsoErrArch()))
    VisualizzaTesto(QStringLiteral("Dati Errati"), PercorsoErrArch(), false, false, false, false,
                    true);
  // Covers statements skipped because they could not be read whole and, in deletion, those whose
  // save failed.
  if (!nonLetti.isEmpty())
    MostraErrore(QStringLiteral("Estratti Conto non leggibili per intero, non elaborati né "
                                "modificati: ") +
                 nonLetti.join(QStringLiteral(", ")));
  if (o.modo == 2)
    MostraRiepilogoEstrattiConto(
        QStringLiteral("estratti_conto\\") + (archivio->TipoArc7 == AFornitori7
                                                  ? QStringLiteral("riepilogo_ec_fornitori.html")
                                                  : QStringLiteral("riepilogo_ec_clienti.html")),
        o.singoleOperazioni);
  // The number is of movements, not of statements.
  if (o.modo == 3)
    MostraTesto(cancellati == 0   ? QStringLiteral("Nessuna operazione cancellata")
                : cancellati == 1 ? QStringLiteral("Una sola operazione cancellata")
                                  : QString::number(cancellati) +
                                        QStringLiteral(" operazioni cancellate"));
  if (o.modo == 4) {
    MostraTesto(QStringLiteral("Creati ") + QString::number(elaborati) +
                QStringLiteral(" E/C in PDF"));
    platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(RisolviCartellaRelativa(DirScambio)));
  }
  return elaborati;
}

// Returns false on every path, a completed run included, so the result does not tell whether
// anything was done.
bool ApriStampaEstrattiConto(int modo, RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  // Deletion passes true as the second argument, so the check knows that the statements would be
  // changed.
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), modo == 3, true))
    return false;
  // Search and window alternate for as long as RicercaInSuccessioneOk is set; leaving the search
  // without a result ends the loop.
  do {
    if (!RicercaElementi(archivio, QStringLiteral("Estratto conto ") + NomeElementiArchivio(archivio),
                         false, false, false, false, false, false))
      return false;
    // Counted again at each round, as the search may have changed the selection. Two or more make
    // the window offer the selection by balance.
    int scelti = 0;
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) ++scelti;
    {
      // The window lives in its own block: it has to outlast MostraModale so that its controls can
      // still be read, and it is gone before the next search opens. The dates and the operation
      // choice are kept even when it was closed with "Chiudi".
      TFormStEstC finestra(archivio, modo, scelti > 1);
      platform::MostraModale(finestra);
      // Kept until the program ends.
      StampaEcDaData = finestra.DateTimePicker1->date();
      StampaEcAData = finestra.DateTimePicker2->date();
      StampaEcFinoData = finestra.DateTimePicker3->date();
      StampaEcSceltaOperazioni = std::max(0, finestra.RadioGroup4->ItemIndex());
    }
  } while (RicercaInSuccessioneOk);
  return false;
}

// Recomputes the statement figures kept with the selected elements: each statement is read into
// the shared list, the figures are updated from it, and the list is freed. The statements
// themselves are not saved.
void AggiornaDatiECAnagrafica(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), false, true)) return;
  const QString q = QStringLiteral("\"");
  if (!RicercaElementi(archivio, QStringLiteral("Aggiornare i ") + q + QStringLiteral("Dati E/C") + q +
                                     QStringLiteral(" di..."),
                       false, false, false, false, false, false))
    return;
  std::vector<ELEM*> scelti;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) scelti.push_back(e);
  if (!Conferma(QStringLiteral("Confermi aggiornamento ") + q + QStringLiteral("Dati E/C") + q +
                QStringLiteral(" di ") + QString::number(scelti.size()) + u' ' +
                TitoloArchivio(archivio)))
    return;
  // The elements must be linked to their statements before the first read; here without compaction
  // or repair.
  CaricaIndiceEstrattoConto(archivio, false, false);
  QStringList nonLetti;
  int i = 0;
  ApriMessaggioAttesa(QStringLiteral("Elaboro "));
  for (ELEM* e : scelti) {
    ++i;
    AggiornaMessaggioTradottoCon(QStringLiteral("Elaboro "),
                                 QString::number(i) + u'/' + QString::number(scelti.size()));
    // Same reading rule as in EseguiStampaEstrattiConto. A failed read with esiste false means
    // there is no statement, and the figures are still updated; with esiste true the element is
    // only reported and keeps its old figures.
    bool esiste = true, incompleto = false;
    const bool letto = LeggiEstrattoConto(archivio, e, &esiste, &incompleto);
    // The figures are never rewritten from a statement that was not read whole.
    if ((letto && !incompleto) || (!letto && !esiste))
      AggiornaStatisticheEstrattoConto(archivio, e);
    else
      nonLetti << PrimoCampoElemento(archivio, e).trimmed();
    LiberaEstrattoConto();
  }
  ChiudiMessaggio();
  if (!nonLetti.isEmpty())
    MostraErrore(QStringLiteral("Estratti Conto non leggibili per intero, dati non aggiornati: ") +
                 nonLetti.join(QStringLiteral(", ")));
}

// Suppliers and the other archives hold this field under different numbers, so the archive's name
// picks which one to test. A null archive has no such field.
bool HaCampoFatturatoMedio(const RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  const bool fornitori = archivio->NOME_ARCH7 == QStringLiteral("FORNITOR");
  return NumCampoAttivo(archivio, fornitori ? 31 : 41) > 0;
}

// The presence of that one field stands for the whole set of statement fields.
bool CampiEstrattoContoPresenti(const RecArchivio* archivio) {
  return HaCampoFatturatoMedio(archivio);
}

}  // namespace qo
