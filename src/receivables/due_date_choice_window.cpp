#include "receivables/due_date_choice_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_window.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

namespace {

using platform::CreaControllo;

QDateEdit* CampoData(QWidget* genitore, const char* nome) {
  auto* campo = CreaControllo<QDateEdit>(genitore, nome);
  campo->setCalendarPopup(true);
  campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return campo;
}

int Chiave(const QDateEdit* campo) {
  const QDate d = campo->date();
  return CodificaData31(d.day(), d.month(), d.year());
}

QDate DataDiLavoro() {
  return QDate(AnnoLavoro, MeseLavoro, GiornoLavoro);
}

void Maiuscole(QLineEdit* campo) {
  QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
    const int pos = campo->cursorPosition();
    campo->setText(t.toUpper());
    campo->setCursorPosition(pos);
  });
}

}  // namespace

TFormScScad::TFormScScad(QWidget* genitore, bool vista, bool cancella, bool diretta)
    : FinestraModale(genitore, "TFormScScad", QStringLiteral("Scelta Scadenzario")),
      Vista(vista),
      Cancella(cancella),
      Diretta(diretta) {
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(300);
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QString(),
      {QStringLiteral("tutte"), QStringLiteral("pagate"), QStringLiteral("non pagate")}, 3);
  RadioButton1 =
      CreaControllo<QRadioButton>(this, "RadioButton1", QStringLiteral("qualsiasi data"));
  RadioButton2 = CreaControllo<QRadioButton>(this, "RadioButton2", QStringLiteral("da data"));
  DateTimePicker1 = CampoData(this, "DateTimePicker1");
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4", QStringLiteral("a data"));
  DateTimePicker2 = CampoData(this, "DateTimePicker2");
  RadioButton3 =
      CreaControllo<QRadioButton>(this, "RadioButton3", QStringLiteral("fino alla data del"));
  DateTimePicker3 = CampoData(this, "DateTimePicker3");
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Ricerca frase:"));
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("Cli."));
  JvXPButton2->setToolTip(QStringLiteral("Ricerca Cliente"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("For."));
  JvXPButton1->setToolTip(QStringLiteral("Ricerca Fornitore"));
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2", QStringLiteral("Ricera tipo:"));
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("diverso"));
  JvXPButton3 = CreaControllo<QPushButton>(this, "JvXPButton3", QStringLiteral("..."));
  JvXPButton3->setToolTip(QStringLiteral("Visualizza la tabella con il tipo scadenze"));
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Seleziona: "));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Default"));
  BitBtn3->setToolTip(QStringLiteral("Indica se utilizzarlo come scadenzario di default"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  Maiuscole(Edit1);
  Maiuscole(Edit2);

  platform::LayoutFinestra(
      GroupBox1, {RadioGroup1, platform::LayoutRiga({RadioButton1, platform::Elastico{}}),
                  platform::LayoutRiga({RadioButton2, DateTimePicker1, CheckBox4, DateTimePicker2,
                                        platform::Elastico{}}),
                  platform::LayoutRiga({RadioButton3, DateTimePicker3, platform::Elastico{}}),
                  platform::LayoutRiga({CheckBox1, Edit2, JvXPButton2, JvXPButton1}),
                  platform::LayoutRiga({CheckBox2, Edit1, CheckBox3, JvXPButton3})});
  auto* pannello =
      Contenitore(platform::LayoutRiga({BitBtn4, BitBtn3, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {CreaControllo<QLabel>(this, "Label1", QStringLiteral("Scadenzario:")), ComboBox1}),
       GroupBox1, pannello});

  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
    connect(r, &QRadioButton::toggled, this, &TFormScScad::AggiornaVisibilita);
  for (QCheckBox* c : {CheckBox4, CheckBox1, CheckBox2})
    connect(c, &QCheckBox::toggled, this, &TFormScScad::AggiornaVisibilita);
  connect(Edit2, &QLineEdit::textChanged, this,
          [this](const QString& t) { CheckBox1->setChecked(!t.trimmed().isEmpty()); });
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& t) { CheckBox2->setChecked(!t.trimmed().isEmpty()); });
  const auto cercaElemento = [this](RecArchivio* archivio) {
    if (!archivio) return;
    QString nome;
    if (ScegliElementoArchivio(1, archivio, Edit2->text(), nome, false)) Edit2->setText(nome);
  };
  connect(JvXPButton2, &QPushButton::clicked, this,
          [cercaElemento] { cercaElemento(ArchivioClienti); });
  connect(JvXPButton1, &QPushButton::clicked, this,
          [cercaElemento] { cercaElemento(ArchivioFornitori); });
  connect(JvXPButton3, &QPushButton::clicked, this, [this] {
    QString tipo;
    ScegliDaTabella(QStringLiteral("Tipo Scadenza"), QStringLiteral("Tipo Scadenza"),
                    QStringLiteral("TipoScad"), tipo, 0, true, true, false, Edit1->text());
    if (!tipo.isEmpty()) Edit1->setText(tipo.toUpper());
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormScScad::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    const int i = CercaScadenzario(ComboBox1->currentText());
    if (i < 0) {
      MostraErrore(QStringLiteral("Scadenzario non definito"));
      return;
    }
    ScadenzarioCodice = InteroQuattroCifre(ElencoScadenzari.at(i).Codice);
    ScadenzarioArchivio = ElencoScadenzari.at(i).Descr;
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ApriHelp(Help); });
}

void TFormScScad::AggiornaVisibilita() {
  const bool da = RadioButton2->isChecked();
  DateTimePicker1->setVisible(da);
  CheckBox4->setVisible(da);
  DateTimePicker2->setVisible(da && CheckBox4->isChecked());
  DateTimePicker3->setVisible(RadioButton3->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit2, JvXPButton1, JvXPButton2})
    w->setVisible(CheckBox1->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, JvXPButton3, CheckBox3})
    w->setVisible(CheckBox2->isChecked());
}

void TFormScScad::Prepara(int tipo, int pagate) {
  if (UltimoScadenzarioDaUsare) {
    UltimoScadenzarioDaUsare = tipo > 0 || !Vista;
    if (!UltimoScadenzario.isEmpty()) {
      ScadenzarioCorrente = UltimoScadenzario;
      DescrScadenzarioCorrente = DescrUltimoScadenzario;
    }
  }
  QString caption = QStringLiteral("Scelta Scadenzario");
  if (Cancella) {
    GroupBox1->setTitle(QStringLiteral(" Cancella: "));
    BitBtn1->setText(QStringLiteral("Cancella"));
    caption = QStringLiteral("Cancella Scadenze");
  } else if (Vista) {
    GroupBox1->setTitle(QStringLiteral(" Visualizza: "));
    BitBtn1->setText(QStringLiteral("Visualizza"));
    caption = QStringLiteral("Visualizza Scadenze");
  } else {
    GroupBox1->setTitle(QStringLiteral(" Visualizza: "));
    BitBtn1->setText(QStringLiteral("Modifica"));
  }
  const QDate lavoro = DataDiLavoro();
  DateTimePicker1->setDate(QDate(AnnoLavoro, MeseLavoro, 1));
  DateTimePicker2->setDate(lavoro);
  DateTimePicker3->setDate(lavoro);
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(false);
  CheckBox3->setChecked(false);
  if (tipo > 0) {
    RadioButton2->setChecked(true);
    RadioGroup1->ImpostaItemIndex(2);
    CheckBox4->setChecked(true);
    DateTimePicker1->setDate(lavoro);
    DateTimePicker2->setDate(tipo == 1   ? lavoro
                             : tipo == 2 ? lavoro.addDays(6)
                                         : lavoro.addDays(lavoro.daysInMonth() - 1));
  } else {
    RadioButton1->setChecked(true);
    RadioGroup1->ImpostaItemIndex(pagate);
  }
  AggiornaVisibilita();
  setWindowTitle(PrefissoFinestre + caption);
  CaricaScadenzari();
  ComboBox1->clear();
  for (const CodS& s : std::as_const(ElencoScadenzari))
    if (!s.Descr.trimmed().isEmpty()) ComboBox1->addItem(s.Descr);
  const int i = ComboBox1->findText(DescrScadenzarioCorrente);
  if (i >= 0) ComboBox1->setCurrentIndex(i);
}

FiltroScadenze TFormScScad::Filtro() const {
  FiltroScadenze f;
  if (RadioButton2->isChecked()) {
    f.date = FiltroScadenze::DaData;
    f.da = Chiave(DateTimePicker1);
    f.a = CheckBox4->isChecked() ? Chiave(DateTimePicker2) : 99999999;
  } else if (RadioButton3->isChecked()) {
    f.date = FiltroScadenze::FinoAData;
    f.fino = Chiave(DateTimePicker3);
  }
  f.pagate = std::max(0, RadioGroup1->ItemIndex());
  f.tipo = CheckBox2->isChecked();
  f.testoTipo = Edit1->text();
  f.diverso = CheckBox3->isChecked();
  f.frase = CheckBox1->isChecked();
  f.testoFrase = Edit2->text();
  return f;
}

bool TFormScScad::RisolviScadenzario() {
  const int i = CercaScadenzario(ComboBox1->currentText());
  if (i < 0) {
    // The run stops here: going on with the previous book could change or delete the due
    // dates of a book the person did not choose.
    MostraErrore(QStringLiteral("Scadenzario non definito"));
    return false;
  }
  ImpostaScadenzarioCorrente(ElencoScadenzari.at(i));
  return true;
}

void TFormScScad::Esegui() {
  if (!RisolviScadenzario()) return;
  // A deletion rewrites the book: it holds the book's lock as the editing does.
  const bool blocca = !Vista || Cancella;
  if (blocca && !BloccaScadenzario()) return;
  const bool letto = CaricaScadenze();
  const int trovate = FiltraScadenze(Filtro(), Cancella);
  if (Cancella) {
    if (letto && trovate > 0 && Conferma(QStringLiteral("Confermi cancellazione scadenze?")) &&
        SalvaScadenze())
      ScriviLog(LogScadenze, windowTitle() + QStringLiteral(" su ") + DescrScadenzarioCorrente, 33);
  } else if (!(Diretta && trovate == 0)) {
    MostraScadenze(!Vista, false, Help);
  }
  if (blocca) SbloccaScadenzario();
}

void TFormScScad::EseguiAutomatico(int tipo) {
  CaricaScadenzari();
  const QList<CodS> scadenzari = ElencoScadenzari;
  bool mostrate = false;
  for (const CodS& s : scadenzari) {
    if (!ScadenzarioNellEsecuzione(tipo, s)) continue;
    ImpostaScadenzarioCorrente(s);
    CaricaScadenze();
    FiltroScadenze f;
    f.date = FiltroScadenze::DaData;
    IntervalloAutomatico(tipo, s, f.da, f.a);
    f.pagate = 2;
    if (FiltraScadenze(f, false) == 0) continue;
    mostrate = true;
    if (!MostraScadenze(false, true, Help)) break;
  }
  if (!mostrate && tipo != 4) Avvisa(QStringLiteral("Non vi sono scadenze"));
}

void TFormScScad::BitBtn1Click() {
  Esegui();
  Ok = true;
  accept();
}

bool SceltaScadenzario(bool vista, bool cancella, bool diretta, const QString& frase,
                       int scadenzario, int pagate, int periodo) {
  if (!ControllaAccesso(14, cancella, periodo != 4)) return false;
  bool ok = false;
  {
    TFormScScad finestra(nullptr, vista, cancella, diretta);
    finestra.Prepara(periodo, pagate);
    finestra.Help = PaginaHelpScadenze(vista, cancella, periodo);
    if (periodo > 0) {
      finestra.EseguiAutomatico(periodo);
    } else {
      finestra.Edit2->setText(frase);
      finestra.CheckBox1->setChecked(!frase.trimmed().isEmpty());
      if (scadenzario > 0 && finestra.ComboBox1->count() > 0)
        finestra.ComboBox1->setCurrentIndex(
            std::min(scadenzario - 1, finestra.ComboBox1->count() - 1));
      if (diretta) {
        finestra.Esegui();
        ok = true;
      } else {
        platform::MostraModale(finestra);
        ok = finestra.Ok;
      }
    }
  }
  UltimoScadenzario = ScadenzarioCorrente;
  DescrUltimoScadenzario = DescrScadenzarioCorrente;
  return ok;
}

void ApriScadenzarioFiltro(int ricerca, int cancella, int periodo, const QString& frase,
                           int scadenzario, int pagate) {
  // "OK" offers the choice again while successive search is on; "Chiudi" ends it.
  while (
      SceltaScadenzario(ricerca == 1, cancella == 1, false, frase, scadenzario, pagate, periodo) &&
      RicercaInSuccessioneOk && periodo == 0) {
  }
}

}  // namespace qo
