#include "shell/menu_visibility.h"

#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "documents/store/menu_names.h"
#include "exchange/edi_formats.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/store_version.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "receivables/statements.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/menu_names.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <initializer_list>

namespace qo {

namespace {

QAction* V(const char* nome) {
  return Form1 ? Form1->Voce(QString::fromLatin1(nome)) : nullptr;
}

void Mostra(std::initializer_list<const char*> nomi, bool mostra) {
  for (const char* nome : nomi) {
    if (QAction* a = V(nome)) a->setVisible(mostra);
    if (QToolButton* b = Form1 ? Form1->Pulsante(QString::fromLatin1(nome)) : nullptr)
      b->setVisible(mostra);
  }
}

void Abilita(std::initializer_list<const char*> nomi, bool abilita) {
  for (const char* nome : nomi) {
    if (QAction* a = V(nome)) a->setEnabled(abilita);
    if (QToolButton* b = Form1 ? Form1->Pulsante(QString::fromLatin1(nome)) : nullptr)
      b->setEnabled(abilita);
  }
}

void Testo(std::initializer_list<const char*> nomi, const QString& testo) {
  for (const char* nome : nomi) {
    if (QAction* a = V(nome)) a->setText(testo);
    if (QToolButton* b = Form1 ? Form1->Pulsante(QString::fromLatin1(nome)) : nullptr)
      b->setText(testo);
  }
}

// The Anagrafica buttons read the same ("Nuovo", "Modifica", ...) for every registry: each
// hint names the registry its button works on.
void SuggerimentiRegistro(std::initializer_list<const char*> pulsanti, const QString& titolo) {
  for (const char* nome : pulsanti)
    if (QToolButton* b = Form1 ? Form1->Pulsante(QString::fromLatin1(nome)) : nullptr)
      b->setToolTip(titolo + QStringLiteral(": ") + b->text().trimmed());
}

bool Visibile(const char* nome) {
  const QAction* a = V(nome);
  return a && a->isVisible();
}

bool Spuntata(const char* nome) {
  const QAction* a = V(nome);
  return a && a->isChecked();
}

// More than one workstation shares the data.
bool PiuPostazioniOk() {
  return ModoRete && NumPostazioni > 1;
}

// Restructuring of shared files is allowed in single-user mode and on the server.
bool RistrutturazioneAmmessa() {
  return !ModoRete || PostazioneServer;
}

void ChiudiPrincipale() {
  if (Form1) Form1->ChiudiFinestraPrincipale();
}

// A menu and its tab follow one area switch.
struct AreaMenu {
  QMenu* TForm1::*menu;
  QWidget* TForm1::*pagina;  // nullptr for the menus without a tab
};

constexpr AreaMenu kAreeMenu[] = {
    {&TForm1::Anagrafica_1, &TForm1::TabSheet1},
    {&TForm1::Vendite_2, &TForm1::TabSheet2},
    {&TForm1::Acquisti_3, &TForm1::TabSheet3_Acq},
    {&TForm1::ecClienti_4, &TForm1::TabSheet4},
    {&TForm1::Magazzino_5, &TForm1::TabSheet5},
    {&TForm1::Pnota_6, &TForm1::TabSheet6},
    {&TForm1::Scadenze_7, &TForm1::TabSheet7},
    {&TForm1::Analisi_8, &TForm1::TabSheet8},
    {&TForm1::Archivi_9, nullptr},
    {&TForm1::abelle_10, nullptr},
};

void MostraPagina(QWidget* pagina, bool mostra) {
  if (!Form1 || !pagina) return;
  const int indice = Form1->PageControl1->indexOf(pagina);
  if (indice >= 0) Form1->PageControl1->setTabVisible(indice, mostra);
}

}  // namespace

bool ImpostaVisibilitaAree(bool controllo) {
  Q_UNUSED(controllo);
  if (!Form1) return false;
  if (ProgrammaDaChiudere || ChiusuraForzataOk) {
    ProgrammaDaChiudere = true;
    ChiudiPrincipale();
    return true;
  }
  ControllaCodiceUtente();
  if (ProgrammaDaChiudere) {
    ChiudiPrincipale();
    return true;
  }
  ImpostaDataLavoro();
  Mostra({"Importa_Prev", "Importa_OrdCl", "Importa_DdtCl", "Importa_FatCl", "Importa_OrdFo",
          "Importa_DdtFo", "Importa_FatFo"},
         true);
  for (int area = 1; area <= 10; ++area) {
    const AreaMenu& a = kAreeMenu[area - 1];
    const bool mostra = MenuAreaVisibileOk[area];
    (Form1->*a.menu)->menuAction()->setVisible(mostra);
    if (a.pagina) MostraPagina(Form1->*a.pagina, mostra);
  }
  Mostra({"N69"}, MenuAreaVisibileOk[5]);
  Mostra({"ToolButton21", "Grafici2", "Grafici1"}, true);
  Form1->Appuntamenti1->menuAction()->setVisible(true);
  MostraPagina(Form1->TabSheet_App, true);

  AggiornaTestiStato();
  AggiornaImmagineTitolo();
  AggiornaColoriPrincipale();
  if (PiuPostazioniOk())
    QApplication::setApplicationDisplayName(NomeProdotto + QLatin1Char(' ') + NomeUtentePostazione);
  if (!MultiCaricatoOk) LoadMulti();
  return false;
}

void AbilitaMenuPrincipali(bool abilita) {
  if (!Form1) return;
  for (QMenu* m : {Form1->Anagrafica_1, Form1->Vendite_2, Form1->Acquisti_3, Form1->ecClienti_4,
                   Form1->Magazzino_5, Form1->Pnota_6, Form1->Scadenze_7, Form1->Analisi_8,
                   Form1->Archivi_9, Form1->Utilit_11})
    m->menuAction()->setEnabled(abilita);
}

void AbilitaMenuArchivi() {
  if (!Form1) return;
  Mostra({"SbloccaArchivi1", "ListacompletaErrorieDomande1"}, PiuPostazioniOk());
  const bool ristruttura = RistrutturazioneAmmessa();
  Abilita({"Ordina1",
           "Ordina2",
           "Ordina3",
           "ControlloDatiAnagrafica1",
           "CreaNuovo_pp",
           "Rinomina_pp",
           "Duplica_pp",
           "CopiaElementi_pp",
           "Lunghezza1",
           "Lunghezza2",
           "Lunghezza3",
           "Lunghezza_pp",
           "Cancella1",
           "Cancella2",
           "Cancella3",
           "Cancella_pp",
           "Aggiungi1",
           "Aggiungi2",
           "Aggiungi3",
           "Aggiungi_pp",
           "Sposta1",
           "Sposta2",
           "Sposta3",
           "Sposta_pp",
           "RipristinaArchiviSalvati1"},
          ristruttura);
  Abilita({"CancellaArchivio1"}, ristruttura && ControllaAccesso(26, true, false));
  Mostra({"FatturePA1", "SpecificheTecniche1", "SelezionaAzienda1"}, true);

  const int immagine = VistaCodiciMovimento == 1 ? 113 : 10;
  if (QAction* a = V("CodiciMovimento1")) a->setProperty("ImageIndex", immagine);
  if (QToolButton* b = Form1->Pulsante(QStringLiteral("ToolButton14")))
    b->setProperty("ImageIndex", immagine);

  Mostra({"FirmaDigitale1", "FirmaDigitale2"}, FeFirmaDigitaleOk);
  Mostra({"Inviotramitepec1", "Inviotramitepec2"}, FeInvioPecOk && !InvioSdiPortaleOk);
  Mostra({"Scaricadatidallapec1", "Scaricadatidallapec2", "ScaricadallapecleFERicevute1",
          "ScaricadallapecleFERicevute2"},
         Visibile("Inviotramitepec1") && !AccountPecLettura[2].isEmpty());
  Mostra({"Conservazione1", "Conservazione2", "Conservazione3", "ConservazioneFatturePA1"},
         FeConservazioneOk);
  ImpostaMenuFE();
}

void ImpostaMenuFE() {
  if (!Form1) return;
  Mostra({"FattureElettroniche1_Vend", "FattureElettroniche2_Acqu", "Importa_FatPA_Vend",
          "ImportaFatturaElettronica3_Vend", "TracciatiFilconad1", "DatiEuritmoEDI1", "N_Filconad"},
         true);
  Mostra({"ToolButton_FE_Vend"}, Spuntata("Fatture3v"));
  Mostra({"ToolButton_FE_Acqu", "ToolButton_ImpFE_Acqu", "ImportaFatturaElettronica1_Acqu",
          "ImportaFatturaElettronica2_Acqu"},
         Spuntata("Fatture4a"));
  Mostra({"Pec1"}, !InvioSdiPortaleOk);
  Mostra({"Pec21"}, SecondaPecOk && Visibile("Pec1"));
  Form1->Donazione1->menuAction()->setVisible(false);
}

void AbilitaComandiAnagrafica() {
  if (!Form1) return;
  const bool ok = ControllaAccesso(26, true, false);
  Abilita(
      {"Cancella6_Cli", "Cancella7_For", "Cancella5_Art", "Cancella_p", "ModificaRapida1_Cli",
       "ModificaRapida2_For", "ModificaRapida3_Art", "ModificaRapida4_p", "SeriediModRapide1_Cli",
       "SeriediModRapide2_For", "SeriediModRapide3_Art", "SeriediModRapide4_p"},
      ok);
  Abilita({"CancellaArchivio1"}, ok && RistrutturazioneAmmessa());
}

void AbilitaComandiMese() {
  Abilita({"Meseatt1", "Meseprec1", "SaldiMensili1", "ToolButton4", "ToolButton3", "ToolButton9"},
          true);
}

void TitoloArchivioMenu(const RecArchivio* archivio, const QString& predefinito,
                        QString& titoloLungo, QString& titoloBreve) {
  const QString titolo = archivio ? TitoloArchivio(archivio) : predefinito;
  titoloLungo = QStringLiteral("  ") + AbbreviaTesto(titolo, 30);
  titoloBreve = AbbreviaTesto(titolo, 14);
}

bool ArchivioConEmail(const RecArchivio* archivio) {
  return archivio && archivio->DAT.iNcEmail >= 1 && archivio->DAT.iNcEmail <= archivio->Arita;
}

void AggiornaNomiMenu() {
  if (!Form1) return;
  TipoDocAttivo = 1;
  const QString trasferisci = QStringLiteral("Trasferisci ");

  // Sales documents.
  THeaderControl* vendite = Form1->HeaderControl1_Vend;
  const QString preventivi = NomePreventivi();
  Testo({"Preventivi1v", "Preventivi2v", "Preventivi3v"}, preventivi);
  vendite->ImpostaTesto(1, preventivi);
  const QString ordini = NomeOrdini(true);
  Testo({"Ordini1v", "Ordini2v", "Ordini3v"}, ordini);
  vendite->ImpostaTesto(2, ordini);
  const QString ddt = NomeDdt(true);
  Testo({"DdT1v", "Ddt2v", "DdT4v"}, ddt);
  vendite->ImpostaTesto(3, ddt);
  const QString fatture = NomeFatture(true);
  Testo({"Fatture1v", "Fatture2v", "Fatture3v"}, fatture);
  vendite->ImpostaTesto(4, fatture);
  Testo({"TrasferiscinegliOrdini1v"}, trasferisci + NomeTrasfOrdini(true));
  Testo({"TrasferiscineiDdT1v", "TrasferiscineiDdT2v"}, trasferisci + NomeTrasfDdt(true));
  Testo({"TrasferiscinelleFatture1v", "TrasferiscinelleFatture2v", "TrasferiscinelleFatture3v"},
        trasferisci + NomeTrasfFatture(true));

  // Purchase documents.
  THeaderControl* acquisti = Form1->HeaderControl3_Acqu;
  const QString ordiniFo = NomeOrdini(false);
  Testo({"Ordini1a", "Ordini2a", "Ordini4a"}, ordiniFo);
  acquisti->ImpostaTesto(1, ordiniFo);
  const QString ddtFo = NomeDdt(false);
  Testo({"DdT1a", "Ddt2a", "DdT5a"}, ddtFo);
  acquisti->ImpostaTesto(2, ddtFo);
  Testo({"TrasferiscineiDdT2a"}, trasferisci + NomeTrasfDdt(false));
  const QString fattureFo = NomeFatture(false);
  Testo({"Fatture1a", "Fatture2a", "Fatture4a"}, fattureFo);
  acquisti->ImpostaTesto(3, fattureFo);
  Testo({"TrasferiscinelleFatture2a", "TrasferiscinelleFatture3a"},
        trasferisci + NomeTrasfFatture(false));

  // Reserved commands.
  Mostra({"RiscriviOttimizza1", "RiscriviOttimizza2", "ConfigurazioneInizialedelProgramma1",
          "Logprogramma1", "RiscriviArchivio1", "rasformadatiVersionePrecedente1",
          "ConvertiDatidaVersione21", "RiconvertisologliEstrattiContoperlaversione31",
          "ImportadaBollaquint1", "ImportadaLurex1", "ImportadaQOR1"},
         ComandiRiservatiOk);
  Mostra({"ControlloDatiAnagrafica1"}, RistrutturazioneAmmessa());
  Mostra({"Mettiinpausa1"}, GestioneUtentiAttiva);

  QString filconad = QStringLiteral("Crea file Filconad");
  if (FormatoEdi == 9)
    filconad = EsportazioneFilconadOk ? QStringLiteral("Crea file Filconad/Euritmo")
                                      : QStringLiteral("Crea file Euritmo");
  Testo({"CreaFilconad1"}, filconad);

  Mostra({"Email_CliRic"}, ArchivioConEmail(ArchivioClienti));
  Mostra({"Email_ForRic"}, ArchivioConEmail(ArchivioFornitori));
  Mostra({"Email_PrsRic"}, ArchivioConEmail(ArchivioContatti));

  // Registry names.
  QString lungo, breve;
  THeaderControl* anagrafica = Form1->HeaderControl2_Anag;
  THeaderControl* estratti = Form1->HeaderControl4_Estc;
  TitoloArchivioMenu(ArchivioClienti, QStringLiteral("Clienti"), lungo, breve);
  Testo({"Clienti2", "Clienti1", "Clienti6"}, lungo);
  Testo({"Clienti5"}, QStringLiteral("Archivio ") + breve);
  Testo({"MappaClienti1"}, QStringLiteral("Visualizza Mappa ") + breve);
  Testo({"Clienti4", "ToolButton112"}, breve);
  SuggerimentiRegistro({"ToolButton45", "ToolButton46", "ToolButton47", "ToolButton48"}, breve);
  anagrafica->ImpostaTesto(1, breve);
  estratti->ImpostaTesto(1, breve);
  TitoloArchivioMenu(ArchivioFornitori, QStringLiteral("Fornitori"), lungo, breve);
  Testo({"Fornitori1", "Fornitori2", "Fornitori6"}, lungo);
  Testo({"Fornitori5"}, QStringLiteral("Archivio ") + breve);
  Testo({"MappaFornitori1"}, QStringLiteral("Visualizza Mappa ") + breve);
  Testo({"Fornitori4", "ToolButton113"}, breve);
  SuggerimentiRegistro({"ToolButton50", "ToolButton51", "ToolButton52", "ToolButton53"}, breve);
  anagrafica->ImpostaTesto(2, breve);
  estratti->ImpostaTesto(2, breve);
  TitoloArchivioMenu(ArchivioArticoli, QStringLiteral("Articoli"), lungo, breve);
  Testo({"Articoli1", "Articoli2", "Articoli5"}, lungo);
  Testo({"Articoli4"}, QStringLiteral("Archivio ") + breve);
  Testo({"ToolButton114"}, breve);
  SuggerimentiRegistro({"ToolButton40", "ToolButton41", "ToolButton42", "ToolButton43"}, breve);
  anagrafica->ImpostaTesto(3, breve);

  ImpostaVociTabelle();
  QString assistenza;
  PercorsoAssistenzaRemota(assistenza);
  const bool programmaAssistenza = !assistenza.isEmpty() && QFileInfo::exists(assistenza);
  Mostra({"AvviasoftwareperTeleassistenza1", "eleassistenza2"}, programmaAssistenza);
  Mostra({"ProgrammaperAssistenzaremota1"}, !programmaAssistenza);

  ImpostaMenuArchivioPersonale();
  ImpostaCaptionCategorie();
  ImpostaMenuScadenzeArchivi();
}

void ImpostaMenuArchivioPersonale() {
  if (!Form1) return;
  const bool attivo = ArchiviAggiuntiviAttivi();
  if (attivo) {
    QString lungo, breve;
    TitoloArchivioMenu(ArchivioContatti, QStringLiteral("Personale"), lungo, breve);
    Testo({"Personale_p", "Personale_pp", "Personale_Save"}, lungo);
    Testo({"Analisi_p"}, QStringLiteral("Archivio ") + breve);
    Testo({"MappaPers1"}, QStringLiteral("Visualizza Mappa ") + breve);
    Testo({"Parametri_pp", "ToolButton129"}, breve);
    SuggerimentiRegistro(
        {"ToolButton127", "ToolButton91", "ToolButton92", "ToolButton100", "ToolButton125"}, breve);
    Form1->HeaderControl2_Anag->ImpostaTesto(4, breve);
  } else {
    Form1->HeaderControl2_Anag->ImpostaTesto(4, QString());
  }
  Mostra({"Personale_p", "Personale_pp", "Personale_Save", "Analisi_p", "MappaPers1",
          "Parametri_pp", "ToolButton129", "ToolButton127", "ToolButton91", "ToolButton92",
          "ToolButton100", "ToolButton125"},
         attivo);
}

void ImpostaVociTabelle() {
  if (!Form1) return;
  struct Regola {
    const char* voce;
    RecArchivio** archivio;
    int campo;
  };
  const Regola regole[] = {
      {"Tab_ScontisulleVendite", &ArchivioArticoli, 11},
      {"Tab_Listino_Cl", &ArchivioClienti, 21},
      {"Tab_Sconti_Cl", &ArchivioClienti, 20},
      {"Tab_CondizionidiPagamento_Cl", &ArchivioClienti, 37},
      {"Tab_CodCli1t1", &ArchivioClienti, 22},
      {"Tab_CodCli2t1", &ArchivioClienti, 23},
      {"Tab_CodCli3t1", &ArchivioClienti, 24},
      {"Tab_Listino_Fo", &ArchivioFornitori, 21},
      {"Tab_CondizionidiPagamento_Fo", &ArchivioFornitori, 29},
      {"Tab_Sconti_Fo", &ArchivioFornitori, 20},
  };
  for (const Regola& r : regole)
    if (QAction* a = V(r.voce)) a->setVisible(CampoLogicoPresente(*r.archivio, r.campo));
  if (QAction* a = V("Tab_Scadenze_Cl")) {
    a->setVisible(true);
    a->setEnabled(CampoLogicoPresente(ArchivioClienti, 19));
  }
}

void ImpostaCaptionCategorie() {
  if (!Form1) return;
  const bool comuni = CategorieComuniOk();
  Testo({"CategorieClienti1"}, comuni ? QStringLiteral("Categorie &Clienti/Fornitori")
                                      : QStringLiteral("Categorie &Clienti"));
  Form1->ModoCategorie = comuni ? 2 : 1;
  Form1->ModoAggiornaDatiAcquisti = comuni ? 2 : 1;
}

void ImpostaMenuScadenzeArchivi() {
  if (!Form1) return;
  struct Voce {
    const char* nome;
    RecArchivio* archivio;
    bool ammessa;
  };
  const Voce voci[] = {
      {"ScadClienti1", ArchivioClienti, true},
      {"ScadFornitori1", ArchivioFornitori, true},
      {"ScadArticoli1", ArchivioArticoli, true},
      {"ScadPersonal1", ArchivioContatti, ArchiviPersonalizzabiliOk},
  };
  bool qualcuna = false;
  for (const Voce& v : voci) {
    QAction* a = V(v.nome);
    if (!a) continue;
    const RecArchivio* r = v.archivio;
    if (r) a->setText(TitoloArchivio(r));
    const bool mostra = v.ammessa && r && r->DAT.iNcScadenza >= 1 && r->DAT.iNcScadenza <= r->Arita;
    a->setVisible(mostra);
    qualcuna = qualcuna || mostra;
  }
  Mostra({"ControllaScadenzedei1"}, qualcuna);
}

void ImpostaCaptionCodici() {
  if (!Form1) return;
  if (ContatoreCategorie != Form1->ContatoreCategorieVisto) {
    Form1->ContatoreCategorieVisto = ContatoreCategorie;
    Testo({"CodCli11", "Tab_CodCli1t1"}, NomeTipoCategoria(0));
    Testo({"CodCli21", "Tab_CodCli2t1"}, NomeTipoCategoria(1));
    Testo({"CodCli31", "Tab_CodCli3t1"}, NomeTipoCategoria(2));
    Testo({"TipoProd1"}, NomeTipoCategoria(6));
    Testo({"CodProd11"}, NomeTipoCategoria(3));
    Testo({"CodProd21"}, NomeTipoCategoria(4));
    Testo({"CodProd31"}, NomeTipoCategoria(5));
  }
  ImpostaMenuScadenzeArchivi();
}

void ImpostaVociDatiEC() {
  Mostra({"AggiornaFatturatoMedio1"},
         AggiornaAnagraficaDaEC == 1 || CampiEstrattoContoPresenti(ArchivioClienti));
  Mostra({"AggiornaFatturatoMedio2"},
         AggiornaAnagraficaDaEC == 1 || CampiEstrattoContoPresenti(ArchivioFornitori));
}

void ImpostaCaptionMesi() {
  if (!Form1) return;
  AbilitaComandiMese();
  const QString attuale = NomeMese(MeseLavoro);
  Testo({"Meseatt1"}, QStringLiteral("P.N. di ") + attuale);
  if (QToolButton* b = Form1->Pulsante(QStringLiteral("ToolButton4"))) {
    b->setText(attuale.left(9));
    b->setToolTip(QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") + attuale);
  }
  const QString precedente = NomeMese(NumeroMesePrecedente(MeseLavoro));
  Testo({"Meseprec1"}, QStringLiteral("P.N. di ") + precedente);
  if (QToolButton* b = Form1->Pulsante(QStringLiteral("ToolButton3"))) {
    b->setText(precedente.left(9));
    b->setToolTip(QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") + precedente);
  }
  static const char* const precedenti[][2] = {
      {"PN011", "p011"}, {"PN021", "p021"}, {"PN031", "p031"}, {"PN041", "p041"},
      {"PN051", "p051"}, {"PN061", "p061"}, {"PN071", "p071"}, {"PN081", "p081"},
      {"PN091", "p091"}, {"PN101", "p101"}, {"PN111", "p111"}, {"PN121", "p121"}};
  int mese = MeseLavoro;
  int anno = AnnoLavoro;
  MesePrecedente(mese, anno);  // the month before is "Mese prec"
  for (const auto& coppia : precedenti) {
    MesePrecedente(mese, anno);
    const QString titolo = NomeMese(mese) + QLatin1Char(' ') + QString::number(anno);
    Testo({coppia[0], coppia[1]}, titolo);
  }
  static const char* const successivi[][2] = {
      {"SN011", "s011"}, {"SN021", "s021"}, {"Sn031", "s031"}};
  mese = MeseLavoro;
  anno = AnnoLavoro;
  for (const auto& coppia : successivi) {
    MeseSuccessivo(mese, anno);
    const QString titolo = NomeMese(mese) + QLatin1Char(' ') + QString::number(anno);
    Testo({coppia[0], coppia[1]}, titolo);
  }
}

void ImpostaMenuAssistenza() {
  if (!Form1) return;
  Mostra({"Aggiornamentionline1", "VerificasecisonoAggiornamenti1",
          "ComerendereportableilProgramma1", "ComedisinstallareilProgramma1"},
         AggiornamentiOnlineAmmessi());
  Testo({"SalvataggioPeriodico1"}, QStringLiteral("&Salvataggio Dati"));
  Mostra({"AssistenzaTelefonica1",
          "InvioDatiinAssistenza1",
          "VideoCorsisuYouTube1",
          "Livellosuperiore1",
          "Programma1",
          "CreaDocumentoElettronicoinXml1",
          "CreailFormatoElettronicoxml1",
          "Controllosufatturapagovit1",
          "Controllosufatturapagovit2",
          "Archiviazione1",
          "Archiviazione2",
          "ApriCartella2",
          "ApriCartella3",
          "InviaFatturealCommercialista3",
          "InviaFatturealCommercialista1",
          "InviofilearchivioFEzip2",
          "InviofilearchivioFEzip1",
          "CopiaDatixPalmare1",
          "CreaNuovo_pp",
          "Rinomina_pp",
          "Duplica_pp",
          "CopiaElementi_pp",
          "CancellaArchivio1",
          "RipristinaArchiviSalvati1",
          "RiepilogoMensile1",
          "ListinoPersonalizzato1",
          "VariazioneVenduto1",
          "VariazioneFatturato1",
          "Fatturato1",
          "Clienti5",
          "Fornitori5",
          "Articoli4",
          "MappaClienti1",
          "MappaFornitori1",
          "Magazzino2",
          "Grafici1",
          "Grafici2",
          "AnalisiPrimaNota1",
          "Stampa2",
          "Stampa3",
          "Stampa1",
          "StampainPdf1",
          "StampainPdf2",
          "Esporta1",
          "Esporta2",
          "Esporta3",
          "Esporta4",
          "Esporta5",
          "Esporta6",
          "Esporta7"},
         true);
}

}  // namespace qo
