#include "shell/main_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/menu_accelerators.h"
#include "platform/placeholder.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_icons.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/menus.h"
#include "shell/shutdown.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

TForm1* Form1 = nullptr;

void AzzeraStatoFinestraPrincipale() {
  Form1 = nullptr;
}

namespace {

// The work areas: tab, caption, tool bar, header control and the tool bar's colour.
struct Area {
  QWidget* TForm1::*pagina;
  const char* nome;
  const char* testo;
  int tag;
  QWidget* TForm1::*barra;
  const char* nomeBarra;
  THeaderControl* TForm1::*intestazione;
  const char* nomeIntestazione;
  int sezioni;
  const char* titolo;  // caption of the single section of a one-section header
};

const Area kAree[] = {
    {&TForm1::TabSheet1, "TabSheet1", "Anagrafica", 1, &TForm1::ToolBar5, "ToolBar5",
     &TForm1::HeaderControl2_Anag, "HeaderControl2_Anag", 5, ""},
    {&TForm1::TabSheet2, "TabSheet2", "Documenti", 2, &TForm1::ToolBar6_Vend, "ToolBar6_Vend",
     &TForm1::HeaderControl1_Vend, "HeaderControl1_Vend", 5, ""},
    {&TForm1::TabSheet3_Acq, "TabSheet3_Acq", "Acquisti", 3, &TForm1::ToolBar4_Acqu,
     "ToolBar4_Acqu", &TForm1::HeaderControl3_Acqu, "HeaderControl3_Acqu", 4, ""},
    {&TForm1::TabSheet4, "TabSheet4", "E/Conto", 4, &TForm1::ToolBar3, "ToolBar3",
     &TForm1::HeaderControl4_Estc, "HeaderControl4_Estc", 3, ""},
    {&TForm1::TabSheet5, "TabSheet5", "Movimenti", 5, &TForm1::ToolBar2, "ToolBar2",
     &TForm1::HeaderControl1_Mag, "HeaderControl1_Mag", 2, "Movimenti"},
    {&TForm1::TabSheet6, "TabSheet6", "P.nota", 6, &TForm1::ToolBar1, "ToolBar1",
     &TForm1::HeaderControl2_Pnot, "HeaderControl2_Pnot", 2, "Prima Nota"},
    {&TForm1::TabSheet7, "TabSheet7", "Scadenze", 7, &TForm1::ToolBar7, "ToolBar7",
     &TForm1::HeaderControl3_Scad, "HeaderControl3_Scad", 2, "Scadenze"},
    {&TForm1::TabSheet8, "TabSheet8", "Analisi", 8, &TForm1::ToolBar8, "ToolBar8",
     &TForm1::HeaderControl4_Anls, "HeaderControl4_Anls", 2, "Analisi"},
    {&TForm1::TabSheet_App, "TabSheet_App", "Appuntamenti", 0, &TForm1::ToolBar9, "ToolBar9",
     &TForm1::HeaderControl_App, "HeaderControl_App", 2, "Appuntamenti"},
};

// The top-level items that make a tab the active page when their menu drops down.
struct TitoloArea {
  QMenu* TForm1::*menu;
  QWidget* TForm1::*pagina;
};

const TitoloArea kTitoliAree[] = {
    {&TForm1::Anagrafica_1, &TForm1::TabSheet1},   {&TForm1::Vendite_2, &TForm1::TabSheet2},
    {&TForm1::Acquisti_3, &TForm1::TabSheet3_Acq}, {&TForm1::ecClienti_4, &TForm1::TabSheet4},
    {&TForm1::Magazzino_5, &TForm1::TabSheet5},    {&TForm1::Pnota_6, &TForm1::TabSheet6},
    {&TForm1::Scadenze_7, &TForm1::TabSheet7},     {&TForm1::Analisi_8, &TForm1::TabSheet8},
};

QMenu* TForm1::*MembroMenu(const QString& nome) {
  static const QHash<QString, QMenu* TForm1::*> membri = {
      {"Anagrafica_1", &TForm1::Anagrafica_1},
      {"Vendite_2", &TForm1::Vendite_2},
      {"Acquisti_3", &TForm1::Acquisti_3},
      {"ecClienti_4", &TForm1::ecClienti_4},
      {"Magazzino_5", &TForm1::Magazzino_5},
      {"Pnota_6", &TForm1::Pnota_6},
      {"Scadenze_7", &TForm1::Scadenze_7},
      {"Analisi_8", &TForm1::Analisi_8},
      {"Archivi_9", &TForm1::Archivi_9},
      {"abelle_10", &TForm1::abelle_10},
      {"Utilit_11", &TForm1::Utilit_11},
      {"Help_12", &TForm1::Help_12},
      {"eleassistenza_14", &TForm1::eleassistenza_14},
      {"Appuntamenti1", &TForm1::Appuntamenti1},
      {"Donazione1", &TForm1::Donazione1},
      {"PopupMenu_FattPA", &TForm1::PopupMenu_FattPA},
      {"PopupMenu_FeAcqu", &TForm1::PopupMenu_FeAcqu},
      {"PopupMenu1_PNota", &TForm1::PopupMenu1_PNota},
      {"PopupMenu_vend", &TForm1::PopupMenu_vend},
      {"PopupMenu_acqu", &TForm1::PopupMenu_acqu},
  };
  return membri.value(nome, nullptr);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  Form1 = this;
  setObjectName(QStringLiteral("Form1"));
  // The form's own caption; the title bar adds the application title (NomeProdotto, and the
  // station's user name on a multi-station installation).
  setWindowTitle(CaptionForm1);
  setWindowIcon(IconaProgramma());
  resize(1024, 700);
  CreaMenu();
  CreaPagine();
  CreaPannelloTitolo();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(true);
  const int larghezzeIniziali[4] = {255, 50, 50, 50};
  for (int i = 0; i < 4; ++i) {
    PannelloStato[i] = new QLabel(StatusBar1);
    PannelloStato[i]->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
    PannelloStato[i]->setFixedWidth(larghezzeIniziali[i]);
    PannelloStato[i]->setFrameShape(QFrame::StyledPanel);
    PannelloStato[i]->setFrameShadow(QFrame::Sunken);
    StatusBar1->addWidget(PannelloStato[i]);
  }
  StatusBar1->installEventFilter(this);
  setStatusBar(StatusBar1);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreaMenu() {
  // Every item of every menu gets its accelerator letter as it is added or renamed.
  platform::AttivaAcceleratoriAutomatici();
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("MainMenu1"));
  QHash<QString, QMenu*> menu;
  for (const VocePrincipale& v : VociPrincipali()) {
    QMenu* m = barra->addMenu(QString::fromUtf8(v.testo));
    m->setObjectName(QString::fromUtf8(v.nome));
    m->menuAction()->setObjectName(QString::fromUtf8(v.nome));
    menu.insert(m->objectName(), m);
    if (QMenu* TForm1::*membro = MembroMenu(m->objectName())) this->*membro = m;
  }
  for (const char* nome : {"PopupMenu_FattPA", "PopupMenu_FeAcqu", "PopupMenu1_PNota",
                           "PopupMenu_vend", "PopupMenu_acqu"}) {
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(nome));
    menu.insert(m->objectName(), m);
    this->*MembroMenu(m->objectName()) = m;
  }

  // A shortcut that an earlier item already holds is shown but not bound again: the first
  // item found keeps the key, as the form's menus did.
  QSet<QString> tastiUsati;
  for (const VoceMenu& v : VociMenu()) {
    QMenu* genitore = menu.value(QString::fromUtf8(v.genitore));
    if (!genitore) continue;
    const QString nome = QString::fromUtf8(v.nome);
    if (v.sottomenu) {
      QMenu* sotto = genitore->addMenu(QString::fromUtf8(v.testo));
      sotto->setObjectName(nome);
      sotto->menuAction()->setObjectName(nome);
      menu.insert(nome, sotto);
      continue;
    }
    if (!*v.testo) {
      QAction* separatore = genitore->addSeparator();
      if (nome != QLatin1String("-")) separatore->setObjectName(nome);
      continue;
    }
    QAction* azione = genitore->addAction(QString::fromUtf8(v.testo));
    azione->setObjectName(nome);
    if (v.tag) azione->setData(v.tag);
    if (*v.tasto) {
      const QString tasto = QString::fromLatin1(v.tasto);
      azione->setShortcut(QKeySequence(tasto));
      if (tastiUsati.contains(tasto))
        azione->setShortcutContext(Qt::WidgetShortcut);
      else
        tastiUsati.insert(tasto);
    }
    if (genitore == PopupMenu_vend || genitore == PopupMenu_acqu) azione->setCheckable(true);
    connect(azione, &QAction::triggered, this, [this, nome] { ComandoDellaPersona(nome); });
  }
  for (const TitoloArea& t : kTitoliAree) {
    QMenu* m = this->*t.menu;
    QWidget* TForm1::*pagina = t.pagina;
    connect(m, &QMenu::aboutToShow, this, [this, m, pagina] {
      if (PageControl1 && this->*pagina) PageControl1->setCurrentWidget(this->*pagina);
      if (m == Pnota_6) AggiornaContoAttivo();
    });
  }
  connect(Donazione1, &QMenu::aboutToShow, this,
          [this] { ComandoDellaPersona(QStringLiteral("Donazione1")); });
}

void TForm1::CreaPagine() {
  auto* centro = new QWidget(this);
  centro->setObjectName(QStringLiteral("Panel_Centro"));
  auto* colonna = new QVBoxLayout(centro);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(0);

  PageControl1 = new TPageControl(centro);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setFixedHeight(90);
  PageControl1->setUsesScrollButtons(true);
  colonna->addWidget(PageControl1);

  QHash<QString, QWidget*> barre;
  for (const Area& a : kAree) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(a.nome));
    pagina->setProperty("Tag", a.tag);
    // The page's header and bar scroll sideways together when the window is narrower than
    // the bar: every button keeps its full width and stays reachable on a small screen.
    auto* scorrimento = new QScrollArea(pagina);
    scorrimento->setObjectName(QString::fromLatin1(a.nome) + QStringLiteral("_Scorrimento"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setWidgetResizable(true);
    scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scorrimento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sopra = new QVBoxLayout(pagina);
    sopra->setContentsMargins(0, 0, 0, 0);
    sopra->addWidget(scorrimento);
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QString::fromLatin1(a.nome) + QStringLiteral("_Contenuto"));
    scorrimento->setWidget(contenuto);
    auto* strati = new QVBoxLayout(contenuto);
    strati->setContentsMargins(0, 0, 0, 0);
    strati->setSpacing(0);
    if (a.intestazione) {
      auto* intestazione = new THeaderControl(a.sezioni, contenuto);
      intestazione->setObjectName(QString::fromLatin1(a.nomeIntestazione));
      if (*a.titolo) intestazione->ImpostaTesto(1, QString::fromUtf8(a.titolo));
      strati->addWidget(intestazione);
      this->*a.intestazione = intestazione;
    }
    auto* barra = new QWidget(contenuto);
    barra->setObjectName(QString::fromLatin1(a.nomeBarra));
    QFont carattere = barra->font();
    carattere.setPointSizeF(carattere.pointSizeF() - 1);
    barra->setFont(carattere);
    auto* riga = new QHBoxLayout(barra);
    riga->setContentsMargins(a.tag == 6 ? 6 : 2, 1, 2, 1);
    riga->setSpacing(0);
    // A bar wider than the page makes its scroll area scroll; it never widens the window.
    riga->setSizeConstraint(QLayout::SetMinimumSize);
    strati->addWidget(barra);
    strati->addStretch(1);
    this->*a.barra = barra;
    this->*a.pagina = pagina;
    barre.insert(barra->objectName(), barra);
    PageControl1->addTab(pagina, QString::fromUtf8(a.testo));
    if (pagina->objectName() == QLatin1String("TabSheet2") ||
        pagina->objectName() == QLatin1String("TabSheet3_Acq")) {
      pagina->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(pagina, &QWidget::customContextMenuRequested, this, [this, pagina](const QPoint& p) {
        QMenu* scelte = pagina == TabSheet2 ? PopupMenu_vend : PopupMenu_acqu;
        scelte->popup(pagina->mapToGlobal(p));
      });
    }
  }

  for (const PulsanteBarra& p : PulsantiBarre()) {
    QWidget* barra = barre.value(QString::fromLatin1(p.barra));
    if (!barra) continue;
    auto* riga = static_cast<QHBoxLayout*>(barra->layout());
    const QString nome = QString::fromLatin1(p.nome);
    switch (p.tipo) {
      case TipoPulsante::Inizio: {
        auto* inizio = new QWidget(barra);
        inizio->setObjectName(nome);
        inizio->setFixedWidth(0);
        riga->addWidget(inizio);
        break;
      }
      case TipoPulsante::Separatore: {
        auto* separatore = new QFrame(barra);
        separatore->setObjectName(nome);
        separatore->setFrameShape(QFrame::VLine);
        separatore->setFrameShadow(QFrame::Sunken);
        separatore->setFixedWidth(4);
        riga->addWidget(separatore);
        break;
      }
      case TipoPulsante::Combo: {
        ComboBox1 = new QComboBox(barra);
        ComboBox1->setObjectName(nome);
        ComboBox1->setToolTip(QString::fromUtf8(p.suggerimento));
        ComboBox1->setMinimumWidth(170);
        riga->addWidget(ComboBox1, 0, Qt::AlignVCenter);
        connect(ComboBox1, &QComboBox::activated, this,
                [this] { ComandoDellaPersona(QStringLiteral("ComboBox1")); });
        break;
      }
      case TipoPulsante::Pulsante: {
        auto* pulsante = new QToolButton(barra);
        pulsante->setObjectName(nome);
        const QString testo = QString::fromUtf8(p.testo);
        pulsante->setText(testo);
        pulsante->setAutoRaise(true);
        pulsante->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pulsante->setIconSize(QSize(20, 20));
        pulsante->setIcon(IconaPulsante(nome, testo, QString::fromLatin1(p.barra)));
        pulsante->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        QString suggerimento = QString::fromUtf8(p.suggerimento);
        if (suggerimento.isEmpty() && *p.voce)
          if (const VoceMenu* v = CercaVoceMenu(QString::fromLatin1(p.voce)))
            suggerimento = platform::TestoSenzaAcceleratore(QString::fromUtf8(v->testo)).trimmed();
        pulsante->setToolTip(suggerimento);
        if (*p.menu) {
          if (QMenu* TForm1::*membro = MembroMenu(QString::fromLatin1(p.menu))) {
            pulsante->setMenu(this->*membro);
            pulsante->setPopupMode(QToolButton::InstantPopup);
          }
        } else {
          connect(pulsante, &QToolButton::clicked, this,
                  [this, nome] { ComandoDellaPersona(nome); });
        }
        riga->addWidget(pulsante);
        break;
      }
    }
  }
  for (QWidget* barra : barre) static_cast<QHBoxLayout*>(barra->layout())->addStretch(1);

  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    if (!FinestraPrincipaleAperta || ProgrammaDaChiudere || ChiusuraForzataOk) return;
    DisponiPagine();  // a page wider than the window needs room for its scroll bar
    MostraPagina(PageControl1->widget(indice));
  });

  Bevel1 = new QFrame(centro);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  colonna->addWidget(Bevel1);

  Splitter1 = new TGradiente(centro);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setFixedHeight(5);
  colonna->addWidget(Splitter1);

  Panel2 = new QWidget(centro);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* fondo = new QVBoxLayout(Panel2);
  fondo->setContentsMargins(0, 0, 0, 0);
  colonna->addWidget(Panel2, 1);
  setCentralWidget(centro);
}

void TForm1::CreaPannelloTitolo() {
  Panel1 = new QWidget(Panel2);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAttribute(Qt::WA_OpaquePaintEvent, false);
  Panel2->layout()->addWidget(Panel1);
  Panel1->installEventFilter(this);

  JvGradient1 = new TGradiente(Panel1);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));

  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(ImmagineTitoloPredefinita());
  Image1->installEventFilter(this);

  ImageLogo = new QLabel(Panel1);
  ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
  ImageLogo->setPixmap(LogoProgramma(40));
  ImageLogo->setFixedSize(40, 40);
  ImageLogo->setCursor(Qt::PointingHandCursor);
  ImageLogo->installEventFilter(this);

  BitBtn1 = new QPushButton(QStringLiteral("F i n e"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(IconaUscita());
  BitBtn1->setIconSize(QSize(22, 22));
  BitBtn1->setFlat(true);
  BitBtn1->setFixedSize(112, 38);
  BitBtn1->setStyleSheet(QStringLiteral(
      "QPushButton { font-weight: bold; color: #5a1e00; border: 1px solid rgba(90,30,0,90);"
      " border-radius: 6px; background: rgba(255,255,255,110); }"
      "QPushButton:hover { background: rgba(255,255,255,190); }"));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  Label_Oggi = new QLabel(Panel1);
  Label_Oggi->setObjectName(QStringLiteral("Label_Oggi"));
  Label_Oggi->setToolTip(
      QStringLiteral("Data impostata nel programma utilizzata come data di default"));
  QFont f = Label_Oggi->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  Label_Oggi->setFont(f);
  Label_Oggi->hide();
  Label_Oggi->installEventFilter(this);

  Label_Off_Line = new QLabel(Panel1);
  Label_Off_Line->setObjectName(QStringLiteral("Label_Off_Line"));
  Label_Off_Line->hide();
}

QAction* TForm1::Voce(const QString& nome) const {
  if (nome.isEmpty()) return nullptr;
  for (QAction* a : findChildren<QAction*>(nome)) return a;
  if (const QMenu* m = findChild<QMenu*>(nome)) return m->menuAction();
  return nullptr;
}

bool TForm1::VoceNascosta(const QString& nome) const {
  const QAction* voce = Voce(nome);
  return voce != nullptr && !voce->isVisible();
}

QString TForm1::ContoScelto() const {
  return ComboBox1 != nullptr ? ComboBox1->currentText() : QString();
}

QToolButton* TForm1::Pulsante(const QString& nome) const {
  return nome.isEmpty() ? nullptr : findChild<QToolButton*>(nome);
}

void TForm1::EseguiComando(const QString& nome) {
  if (const Comando comando = ComandoDi(nome)) comando();
}

void TForm1::ComandoDellaPersona(const QString& nome) {
  // A command the person gives while another command or a job runs (a shortcut or a click
  // that reached the window while a job let the messages run) is not started: it would work
  // on half-done state. Commands never overlap.
  if (ComandoInCorso || platform::LavoroInCorso()) return;
  const quint64 prima = platform::NonCostruitiRaggiunti();
  {
    ComandoInCorso = true;
    const auto fine = qScopeGuard([this] { ComandoInCorso = false; });
    EseguiComando(nome);
  }
  if (platform::NonCostruitiRaggiunti() == prima) return;
  MostraTesto(QStringLiteral("«") + CaptionComando(nome) +
              QStringLiteral("»: funzione non disponibile in questa versione."));
}

QString TForm1::CaptionComando(const QString& nome) const {
  const auto pulito = [](const QString& testo) {
    return platform::TestoSenzaAcceleratore(testo).trimmed();
  };
  if (const QToolButton* b = Pulsante(nome)) {
    const QString suggerimento = pulito(b->toolTip());
    return suggerimento.isEmpty() ? pulito(b->text()) : suggerimento;
  }
  const QAction* a = Voce(nome);
  if (!a) return nome;
  const QString testo = pulito(a->text());
  // An item of a submenu is named with it ("Clienti / Nuovo"); the items right under the
  // menu bar and those of the popups (no title) need no more.
  const auto* menu = qobject_cast<const QMenu*>(a->parent());
  if (!menu || menuBar()->actions().contains(menu->menuAction())) return testo;
  const QString sopra = pulito(menu->title());
  return sopra.isEmpty() ? testo : sopra + QStringLiteral(" / ") + testo;
}

void TForm1::StatusBar1DblClick() {
  AggiornaTestiStato();
}

void TForm1::BitBtn1Click() {
  UscitaDaPulsanteFine = true;
  close();
}

void TForm1::Vendita1vClick() {
  ApplicaSceltaPulsanti();
  SalvaSpunteMenu();
}

void TForm1::FormResize() {
  if (ProgrammaDaChiudere || ChiusuraForzataOk || !FinestraPrincipaleAperta) return;
  DisponiPagine();
  DisponiPannelloTitolo();
  AggiornaImmagineTitolo();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TForm1::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Panel1 && evento->type() == QEvent::Resize) {
    DisponiPannelloTitolo();
  } else if (evento->type() == QEvent::MouseButtonDblClick) {
    if (oggetto == StatusBar1) StatusBar1DblClick();
    if (oggetto == Image1) ComandoDellaPersona(QStringLiteral("Versione1"));
    if (oggetto == Label_Oggi) ComandoDellaPersona(QStringLiteral("DatadiDefault1"));
  } else if (evento->type() == QEvent::MouseButtonRelease && oggetto == ImageLogo) {
    ComandoDellaPersona(QStringLiteral("Versione1"));
  }
  return QMainWindow::eventFilter(oggetto, evento);
}

}  // namespace qo
