#include "admin/system_settings_window.h"

#include "admin/backup/periodic_backup.h"
#include "admin/company/company_data_rules.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>

#include <array>
#include <variant>

namespace qo {

namespace {

struct DefPagina {
  int codice;
  const char* titolo;
  const char* percorso;
  const char* help;
};
const DefPagina Pagine[] = {
    {10, "10-Menu", "Menu", "menu_dts"},
    {11, "11-Menu-Princ", "Menu -> Principale", "principale_dts"},
    {12, "12-Sotto-menu", "Menu -> Sotto-menu", "sotto_menu_dts"},
    {20, "20-St-Fisc", "Stampante Fiscale", "stampantefiscale_dts"},
    {30, "30-Arr", "Arrotondamenti", "arrotondamenti_dts"},
    {31, "31-Arr-cifre", "Arrotondamenti -> Cifre decimali", "cifre_decimali_dts"},
    {40, "40-Mult", "Archivi", "archivi_dts"},
    {41, "41-Mult-Cart", "Archivi -> Cartelle", "cartelle_dts"},
    {50, "50-Salvat", "Salvataggio (backup)", "backup_dts"},
    {51, "51_Salva-Cart", "Salvataggio -> Cartelle di salvataggio", "cartellesalva_dts"},
    {60, "60-Int", "Personalizza -> Dati Utente", "datiutente_dts"},
    {70, "70-PN", "Prima Nota Contabile", "primanota_dts"},
    {71, "71-PN-Conti", "Prima Nota Contabile -> Incassi/Pagamenti...", "incassi_pagamenti_dts"},
    {72, "72-PN-Vend", "Prima Nota Contabile -> Conti Fatture Emesse", "conti_dts"},
    {80, "80-Auto", "Automatismi", "automatismi_dts"},
    {81, "81-Auto-Calcola", "Automatismi -> Calcola", "calcola_dts"},
    {82, "82-Auto-Gestire", "Automatismi -> Gestire", "gestire_dts"},
    {83, "83-Au-Contr", "Automatismi -> Controlli", "controlli_dts"},
    {90, "90-Pers", "Personalizza", "personalizza_dts"},
    {91, "91-Pers-Doc", "Personalizza -> Documenti", "documenti_dts"},
    {92, "92-Pers-Interf", "Personalizza -> Interfaccia", "interfaccia_dts"},
    {93, "93-Pers-FE", "Personalizza -> Fatture Elettroniche", "fatture_el_dts"},
    {94, "94-Pers-Punt", "Personalizza -> Fidelity Card", ""},
    {100, "100-Misure", "Misure", ""},
    {101, "101-Mis-Qtà", "Misure -> Calcolo Quantità", ""},
};

const DefPagina* TrovaPagina(int codice) {
  for (const DefPagina& p : Pagine)
    if (p.codice == codice) return &p;
  return nullptr;
}

enum class Tipo { Flag, Indice, Numero, Testo };
using Valore = std::variant<bool*, int*, QString*>;

// One control of a page: the setting it shows, and whether "Modifica" guards it.
struct DefControllo {
  int pagina;
  Tipo tipo;
  const char* nome;
  const char* etichetta;
  Valore valore;
  QStringList voci = {};
  int minimo = 0;
  int massimo = 99999;
  bool protetto = false;
};

const QStringList VociSiNoCartella1 = {QStringLiteral("Si"), QStringLiteral("No"),
                                       QStringLiteral("solo sulla Cartella1")};

const std::vector<DefControllo>& Controlli() {
  static const std::vector<DefControllo> c = {
      {10, Tipo::Indice, "RadioGroup3", " Menu da aprire all'avvio del programma ", &MenuAvvio,
       {"Ultimo", "Anagrafica", "Documenti", "Acquisti", "E/Conti", "Movimenti", "P.Nota",
        "Scadenze", "Analisi"}},
      {10, Tipo::Testo, "Edit24p", "Preventivi", &TitoloPreventivi},
      {10, Tipo::Testo, "Edit24o", "Lavori - Anticipazioni", &TitoloOrdini},
      {10, Tipo::Testo, "Edit24d", "Fatture Proforma", &TitoloDdT},
      {10, Tipo::Testo, "Edit24f", "Fatture", &TitoloFatture},
      {10, Tipo::Testo, "Edit25o", "Ordini (acquisto)", &TitoloOrdiniFornitori},
      {10, Tipo::Testo, "Edit25d", "DdT (acquisto)", &TitoloDdtAcquisti},
      {10, Tipo::Testo, "Edit25f", "Fatture (acquisto)", &TitoloFattureAcquisti},
      {30, Tipo::Indice, "RadioGroup_Migl", " Separatore delle migliaia ", &SeparatoreMigliaia,
       {"punto", "spazio", "niente"}},
      {30, Tipo::Flag, "CheckBox5", "Troncare la parte non visualizzata dei decimali",
       &TroncaDecimaliOk, {}, 0, 0, true},
      {40, Tipo::Testo, "Edit10", "Nome", &NomeUtentePostazione},
      {40, Tipo::Numero, "SpinEdit4", "Codice identificativo utente", &NumPostazione, {}, 1, 99},
      {40, Tipo::Flag, "CheckBox25", "Controllare l'integrità degli archivi", &ControlloArchiviOk},
      {40, Tipo::Numero, "SpinEdit10", "ogni ... giorni", &GiorniControlloArchivi, {}, 0, 999},
      {40, Tipo::Numero, "SpinEdit13",
       "Tentativi aggiuntivi per verificare la disponibilità della rete", &TentativiReteAggiuntivi,
       {}, 0, 99},
      {50, Tipo::Flag, "CheckBox12", "Effettuare il salvataggio dei dati", &SalvataggioPeriodicoOk},
      {50, Tipo::Flag, "CheckBox18", "All'avvio del programma", &SalvaAllAvvioOk},
      {50, Tipo::Flag, "CheckBox19", "All'uscita del programma", &SalvaAllUscitaOk},
      {50, Tipo::Flag, "CheckBox20", "Ogni giorno", &SalvaOgniGiornoOk},
      {50, Tipo::Numero, "SpinEdit3", "alle: ore", &OraSalvataggio, {}, 0, 23},
      {50, Tipo::Numero, "SpinEdit5", "minuti", &MinutoSalvataggio, {}, 0, 59},
      {50, Tipo::Flag, "CheckBox13", "Chiedere conferma prima di effettuare il salvataggio",
       &ConfermaSalvataggioOk},
      {50, Tipo::Flag, "CheckBox14", "Ottimizzare il salvataggio salvando solo i dati modificati",
       &SalvataggioOttimizzatoOk},
      {50, Tipo::Numero, "NumberBox1", "Salvare sempre i dati degli ultimi ... giorni",
       &GiorniSalvataggioRecenti, {}, 0, 999},
      {50, Tipo::Indice, "RadioGroup_ArchStor", " Sottocartella Archivio Storico ... ",
       &SottocartellaArchivioStorico,
       {"Unica    (...\\Archivio Storico)", "Differenziata fra gruppi di documenti",
        "Differenziata fra i tipi documenti (...\\Archivio Storico Preventivi, ...)"},
       0, 0, true},
      {50, Tipo::Indice, "RadioGroup_pdf", " Salvare i file accessori  ", &SalvaFileAccessori,
       VociSiNoCartella1},
      {50, Tipo::Indice, "RadioGroup_Ft", " Salvare le foto ", &SalvaFoto, VociSiNoCartella1},
      {50, Tipo::Indice, "RadioGroup_MinMax", " Tipo di salvataggio ... ", &TipoSalvataggio,
       {"Personalizzato", "Minimo (spazio x3)", "Massimo (spazio x15)"}, 0, 0, true},
      {51, Tipo::Flag, "CheckBox15", "Cartella 1", &SalvaCartella1Ok},
      {51, Tipo::Testo, "Edit11", "Cartella 1: percorso", &CartellaSalvataggio1},
      {51, Tipo::Numero, "SpinEdit6", "Cartella 1: ogni quanti giorni salvare", &GiorniSalvataggio1,
       {}, 0, 999},
      {51, Tipo::Flag, "CheckBox16", "Cartella 2", &SalvaCartella2Ok},
      {51, Tipo::Testo, "Edit12", "Cartella 2: percorso", &CartellaSalvataggio2},
      {51, Tipo::Numero, "SpinEdit7", "Cartella 2: ogni quanti giorni salvare", &GiorniSalvataggio2,
       {}, 0, 999},
      {51, Tipo::Flag, "CheckBox17", "Cartella 3", &SalvaCartella3Ok},
      {51, Tipo::Testo, "Edit13", "Cartella 3: percorso", &CartellaSalvataggio3},
      {51, Tipo::Numero, "SpinEdit8", "Cartella 3: ogni quanti giorni salvare", &GiorniSalvataggio3,
       {}, 0, 999},
      {51, Tipo::Indice, "RadioGroup8", " Salvataggi sulla \"Cartella 3\" ... ",
       &TipoSalvataggioCartella3,
       {"normale", "differenziato per mesi (12 salvataggi)", "solo i file contenuti in una lista"}},
      {51, Tipo::Flag, "CheckBox_NumAz",
       "Differenziare le cartelle con il numero Azienda come suffisso", &CartelleConNumeroAziendaOk},
      {60, Tipo::Testo, "Edit15", "Riga 1°", &RigheIntestazioneDitta[0]},
      {60, Tipo::Testo, "Edit16", "Riga 2°", &RigheIntestazioneDitta[1]},
      {60, Tipo::Testo, "Edit18", "Riga 3°", &RigheIntestazioneDitta[2]},
      {60, Tipo::Testo, "Edit19", "Riga 4°", &RigheIntestazioneDitta[3]},
      {60, Tipo::Testo, "Edit20", "Riga 5°", &RigheIntestazioneDitta[4]},
      {60, Tipo::Testo, "Edit21", "Riga 6°", &RigheIntestazioneDitta[5]},
      {60, Tipo::Testo, "Edit22", "Riga 7°", &RigheIntestazioneDitta[6]},
      {60, Tipo::Testo, "Edit23", "Riga 8°", &RigheIntestazioneDitta[7]},
      {60, Tipo::Testo, "Edit_DL1", "Firma 1", &Firma1},
      {60, Tipo::Testo, "Edit_DL2", "Firma 2", &Firma2},
      {60, Tipo::Testo, "Edit_DL3", "Firma 3", &Firma3},
  };
  return c;
}

template <class T>
T* Trova(const QWidget* w, const char* nome) {
  return w->findChild<T*>(QLatin1String(nome));
}

}  // namespace

QString NomePercorsoPagina(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  return p ? QString::fromUtf8(p->percorso) : QString();
}

QString TitoloPagina(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  return p ? QString::fromUtf8(p->titolo) : QString();
}

QString PaginaHelpCodice(int codice) {
  const DefPagina* p = TrovaPagina(codice);
  if (!p || !*p->help) return QString();
  return QStringLiteral("utilita/dati_sistema/") + QLatin1String(p->help) + QStringLiteral(".html");
}

std::vector<NodoPagina> NodiAlberoPagine(int modo) {
  if (modo == 1 || modo == 2)
    return {{QStringLiteral("Multiutenza"), 40, false, modo == 2},
            {QStringLiteral("Cartelle"), 41, true, modo == 1}};
  if (modo != 0) return {{QStringLiteral("Stampante Fiscale"), 20, false, true}};
  std::vector<NodoPagina> nodi = {
      {QStringLiteral("Archivi"), 40, false, false},
      {QStringLiteral("Cartelle"), 41, true, false},
      {QStringLiteral("Arrotondamenti"), 30, false, false},
      {QStringLiteral("Cifre decimali"), 31, true, false},
      {QStringLiteral("Automatismi"), 80, false, false},
      {QStringLiteral("Calcola"), 81, true, false},
      {QStringLiteral("Controlli"), 83, true, false},
      {QStringLiteral("Gestire"), 82, true, false},
      {QStringLiteral("Menu"), 10, false, false},
      {QStringLiteral("Principale"), 11, true, false},
      {QStringLiteral("Sotto-menu"), 12, true, false},
      {QStringLiteral("Personalizza"), 90, false, true},
      {QStringLiteral("Documenti"), 91, true, false},
      {QStringLiteral("Interfaccia"), 92, true, false},
      {QStringLiteral("Dati Utente"), 60, true, false},
      {QStringLiteral("Fatture Elettroniche"), 93, true, false},
      {QStringLiteral("Prima Nota Contabile"), 70, false, false},
      {QStringLiteral("Incassi/Pagamenti..."), 71, true, false},
      {QStringLiteral("Conti Fatture Emesse"), 72, true, false},
  };
  // The fiscal printer node is added only while the reserved commands are on; the tree is
  // built before the controls are filled, so the whole tree never has it here.
  nodi.push_back({QStringLiteral("Salvataggio (backup)"), 50, false, false});
  nodi.push_back({QStringLiteral("Cartelle di salvataggio"), 51, true, false});
  return nodi;
}

bool SalvataggioScaduto() {
  return SalvataggioDovuto();
}

QString PrefissoSalvataggioScaduto() {
  return SalvataggioPeriodicoOk && SalvaAllUscitaOk && SalvataggioScaduto() ? QStringLiteral("# ")
                                                                            : QString();
}

TFormDatSys::TFormDatSys(int modo, QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormDatSys"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Dati di Sistema"));
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Label_cf = CreaControllo<QLabel>(this, "Label_cf");
  JvPageControl1 = CreaControllo<QStackedWidget>(this, "JvPageControl1");
  for (const DefPagina& p : Pagine) {
    const QByteArray nome = "TabSheet_" + QByteArray::number(p.codice);
    auto* area = new QScrollArea(JvPageControl1);
    area->setObjectName(QString::fromLatin1(nome));
    area->setWidgetResizable(true);
    auto* pagina = CreaControllo<QWidget>(area, (nome + "_Panel").constData());
    auto* modulo = new QFormLayout(pagina);
    for (const DefControllo& c : Controlli()) {
      if (c.pagina != p.codice) continue;
      const QString etichetta = QString::fromUtf8(c.etichetta);
      switch (c.tipo) {
        case Tipo::Flag:
          modulo->addRow(CreaControllo<QCheckBox>(pagina, c.nome, etichetta));
          break;
        case Tipo::Indice:
          modulo->addRow(new platform::GruppoRadio(pagina, c.nome, etichetta, c.voci,
                                                   c.voci.size() > 4 ? 3 : 1));
          break;
        case Tipo::Numero: {
          auto* s = CreaControllo<QSpinBox>(pagina, c.nome);
          s->setRange(c.minimo, c.massimo);
          modulo->addRow(etichetta, s);
          break;
        }
        case Tipo::Testo:
          modulo->addRow(etichetta, CreaControllo<QLineEdit>(pagina, c.nome));
          break;
      }
    }
    area->setWidget(pagina);
    JvPageControl1->addWidget(area);
  }
  CheckBox_AttPar = CreaControllo<QCheckBox>(this, "CheckBox_AttPar", QStringLiteral("Modifica"));
  auto* ok = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  auto* ripristina = CreaControllo<QPushButton>(this, "Button_def", QStringLiteral("Ripristina"));
  ripristina->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  ripristina->setVisible(ComandiRiservatiOk);
  auto* help = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  auto* annulla = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* destra = CreaControllo<QWidget>(this, "Panel_Par");
  platform::LayoutFinestra(destra, {Label_cf, JvPageControl1});
  auto* divisore = new QSplitter(this);
  divisore->addWidget(TreeView1);
  divisore->addWidget(destra);
  divisore->setSizes({260, 740});
  platform::LayoutFinestra(
      this, {divisore, platform::LayoutRiga({CheckBox_AttPar, platform::Elastico{}, ok,
                                             ripristina, help, annulla})});
  resize(1040, 680);

  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormDatSys::TreeView1Click);
  connect(ok, &QPushButton::clicked, this, &TFormDatSys::BitBtn1Click);
  connect(annulla, &QPushButton::clicked, this, &TFormDatSys::BitBtn2Click);
  connect(ripristina, &QPushButton::clicked, this, &TFormDatSys::Button_defClick);
  connect(help, &QPushButton::clicked, this, &TFormDatSys::BitBtn4Click);
  connect(CheckBox_AttPar, &QCheckBox::toggled, this, &TFormDatSys::AggiornaStatoControlli);
  for (const char* n : {"CheckBox12", "CheckBox20", "CheckBox15", "CheckBox16", "CheckBox17"})
    connect(Trova<QCheckBox>(this, n), &QCheckBox::toggled, this,
            &TFormDatSys::AggiornaStatoControlli);
  connect(Trova<platform::GruppoRadio>(this, "RadioGroup_MinMax"), &platform::GruppoRadio::Cliccato,
          this, &TFormDatSys::AggiornaStatoControlli);
  CostruisciAlberoPagine(modo);
}

QWidget* TFormDatSys::Pagina(int codice) const {
  return findChild<QWidget*>(QStringLiteral("TabSheet_%1").arg(codice));
}

void TFormDatSys::CostruisciAlberoPagine(int modo) {
  TreeView1->clear();
  QTreeWidgetItem* padre = nullptr;
  QTreeWidgetItem* scelto = nullptr;
  for (const NodoPagina& n : NodiAlberoPagine(modo)) {
    auto* nodo = n.figlio && padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    if (!n.figlio) padre = nodo;
    nodo->setText(0, n.testo);
    nodo->setData(0, Qt::UserRole, n.codice);
    if (n.selezionato) scelto = nodo;
  }
  TreeView1->expandAll();
  if (scelto) TreeView1Click(scelto);
}

bool TFormDatSys::AttivaPaginaCodice(int codice) {
  QWidget* p = Pagina(codice);
  if (!p) return false;
  JvPageControl1->setCurrentWidget(p);
  return true;
}

int TFormDatSys::PaginaAttiva() const {
  QWidget* p = JvPageControl1->currentWidget();
  return p ? p->objectName().mid(9).toInt() : 0;
}

void TFormDatSys::TreeView1Click(QTreeWidgetItem* nodo) {
  if (!nodo || !AttivaPaginaCodice(nodo->data(0, Qt::UserRole).toInt())) return;
  Label_cf->setText(nodo->text(0));
  TreeView1->setCurrentItem(nodo);
}

void TFormDatSys::CaricaDatiSistemaForm() {
  for (const DefControllo& c : Controlli()) {
    switch (c.tipo) {
      case Tipo::Flag:
        Trova<QCheckBox>(this, c.nome)->setChecked(*std::get<bool*>(c.valore));
        break;
      case Tipo::Indice: {
        auto* g = Trova<platform::GruppoRadio>(this, c.nome);
        g->ImpostaItemIndex(qBound(0, *std::get<int*>(c.valore), g->Conta() - 1));
        break;
      }
      case Tipo::Numero:
        Trova<QSpinBox>(this, c.nome)->setValue(*std::get<int*>(c.valore));
        break;
      case Tipo::Testo:
        Trova<QLineEdit>(this, c.nome)->setText(*std::get<QString*>(c.valore));
        break;
    }
  }
  AggiornaStatoControlli();
}

void TFormDatSys::SalvaDatiSistemaForm() {
  for (const DefControllo& c : Controlli()) {
    switch (c.tipo) {
      case Tipo::Flag:
        *std::get<bool*>(c.valore) = Trova<QCheckBox>(this, c.nome)->isChecked();
        break;
      case Tipo::Indice:
        *std::get<int*>(c.valore) = qMax(0, Trova<platform::GruppoRadio>(this, c.nome)->ItemIndex());
        break;
      case Tipo::Numero:
        *std::get<int*>(c.valore) = Trova<QSpinBox>(this, c.nome)->value();
        break;
      case Tipo::Testo:
        *std::get<QString*>(c.valore) = Trova<QLineEdit>(this, c.nome)->text();
        break;
    }
  }
  for (QString* cartella : {&CartellaSalvataggio1, &CartellaSalvataggio2, &CartellaSalvataggio3})
    *cartella = PulisciTesto(*cartella);
  ApplicaTipoSalvataggio(TipoSalvataggio, SalvaFileAccessori, SalvaFoto, TipoSalvataggioCartella3);
  if (NumPostazione < 1) NumPostazione = 1;
  PostazioneServer = ModoRete && NumPostazione == 1;
}

void TFormDatSys::AggiornaStatoControlli() {
  const bool modifica = CheckBox_AttPar->isChecked();
  for (const DefControllo& c : Controlli())
    if (c.protetto) Trova<QWidget>(this, c.nome)->setEnabled(modifica);
  const bool salva = Trova<QCheckBox>(this, "CheckBox12")->isChecked();
  for (const char* n : {"CheckBox18", "CheckBox19", "CheckBox20", "CheckBox13", "CheckBox14",
                        "NumberBox1"})
    Trova<QWidget>(this, n)->setEnabled(salva);
  const bool giornaliero = salva && Trova<QCheckBox>(this, "CheckBox20")->isChecked();
  for (const char* n : {"SpinEdit3", "SpinEdit5"}) Trova<QWidget>(this, n)->setEnabled(giornaliero);
  const bool personalizzato =
      salva && Trova<platform::GruppoRadio>(this, "RadioGroup_MinMax")->ItemIndex() == 0;
  for (const char* n : {"RadioGroup_pdf", "RadioGroup_Ft"})
    Trova<QWidget>(this, n)->setEnabled(personalizzato);
  const char* cartelle[3][3] = {{"CheckBox15", "Edit11", "SpinEdit6"},
                                {"CheckBox16", "Edit12", "SpinEdit7"},
                                {"CheckBox17", "Edit13", "SpinEdit8"}};
  for (const auto& c : cartelle) {
    Trova<QWidget>(this, c[0])->setEnabled(salva);
    const bool attiva = salva && Trova<QCheckBox>(this, c[0])->isChecked();
    Trova<QWidget>(this, c[1])->setEnabled(attiva);
    Trova<QWidget>(this, c[2])->setEnabled(attiva);
  }
  Trova<QWidget>(this, "RadioGroup8")
      ->setEnabled(salva && Trova<QCheckBox>(this, "CheckBox17")->isChecked());
  Trova<QWidget>(this, "CheckBox_NumAz")->setEnabled(salva);
}

void TFormDatSys::BitBtn1Click() {
  const std::array<QString, 8> righePrima = RigheIntestazioneDitta;
  SalvaDatiSistemaForm();
  QStringList falliti;
  if (!SaveDatiSistema()) falliti << QStringLiteral("impostazioni di sistema");
  if (!SaveMulti()) falliti << QStringLiteral("impostazioni condivise");
  if (!SaveUltima()) falliti << QStringLiteral("ultimi valori");
  if (RigheIntestazioneDitta != righePrima && !SaveDatiAzienda())
    falliti << QStringLiteral("dati utente");
  if (!falliti.isEmpty()) {
    // The window stays open with what was typed; "Annulla" reloads the files.
    MostraErrore(QStringLiteral("Dati non salvati: ") + falliti.join(QStringLiteral(", ")));
    return;
  }
  ok = true;
  accept();
}

void TFormDatSys::BitBtn2Click() {
  reject();
}

void TFormDatSys::Button_defClick() {
  if (!ConfermaTradotto(QStringLiteral("Confermi \"Ripristino\" parametri di default"))) return;
  ImpostaDefaultSistema();
  CaricaDatiSistemaForm();
}

void TFormDatSys::BitBtn4Click() {
  const QString pagina = PaginaHelpCodice(PaginaAttiva());
  ApriHelp(pagina);
}

bool ApriDatiSistema(int modo) {
  if (!ControllaAccesso(17, true, true)) return false;
  LoadDatiSistema();
  LoadMulti();
  LoadDatiAzienda();
  SaveUltima();
  TFormDatSys finestra(modo);
  finestra.CaricaDatiSistemaForm();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  if (finestra.ok) return true;
  RicaricaUltima();
  LoadDatiSistema();
  LoadDatiAzienda();
  return false;
}

}  // namespace qo
