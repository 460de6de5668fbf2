/*
 * Works out, from a document type and the current control values, how a parameters window should
 * look, and supplies the texts and lists that go with its numbered pages. RegoleParametri is the
 * core: it turns a context and a value-reading callback into a map of visible and enabled flags,
 * building it afresh on each call. Around it stand lookups keyed by the same page numbers for the
 * page tree, the heading paths, the titles and the help files, so a new page has to be entered in
 * each of them. The rest prepares state labels, the column order, discount group captions and text
 * search results. Apart from three global variables, the functions keep no changing state between
 * calls.
 */
#include "document_parameters/type_parameter_rules.h"

#include <initializer_list>

namespace qo {

// These three are global to the program, so whatever one document type leaves in them is still
// there for the next until AzzeraStatoParametriTipo runs.
QString BufferFormuleParametri;
QString BufferColonneParametri;
bool HelpParametriVisibileOk = false;

void AzzeraStatoParametriTipo() {
  BufferFormuleParametri.clear();
  BufferColonneParametri.clear();
  HelpParametriVisibileOk = false;
}

namespace {

// Collects the flags by control name. Visibility and enabling are separate fields of the same
// entry, so Mostra and Abilita can both act on one control in either order, while a second call of
// the same method overwrites the first.
struct Regole {
  StatiControlli stati;
  void Mostra(std::initializer_list<const char*> nomi, bool visibile) {
    for (const char* n : nomi) stati[QLatin1String(n)].visibile = visibile;
  }
  void Abilita(std::initializer_list<const char*> nomi, bool abilitato) {
    for (const char* n : nomi) stati[QLatin1String(n)].abilitato = abilitato;
  }
  // A name that no rule has touched yet counts as visible. The answer therefore depends on the
  // rules already run: ask after the Mostra call for that control, not before.
  bool Visibile(const char* nome) const {
    const auto it = stati.find(QLatin1String(nome));
    return it == stati.end() || it->second.visibile;
  }
};

}  // namespace

// The callback is asked for values whether or not the control is visible, so a hidden box can
// still hold a nonzero value. That is why dependent rules repeat the condition of their parent
// next to its value. The result reflects the values at the moment of the call, so it has to be
// computed again after a change.
StatiControlli RegoleParametri(const ContestoParametri& c, const ValoreControllo& valore) {
  Regole r;
  const int tipo = c.tipo;
  const auto v = [&](const char* nome) { return valore(QLatin1String(nome)); };
  const bool fattura = TipoTra(tipo, {1, 5});

  // Page 10.
  r.Mostra({"ImmediatoDifferito", "DocumentoElettronicoIniz", "PecCcOk", "PecCc", "PecCcnOk",
            "PecCcn", "PecCcCliente"},
           fattura);
  r.Mostra({"SuffissoNumero", "PrefissoNumero"}, v("NumeroAlfanumerico") != 0);
  // The initial misc expenses give way as soon as SpeseVarieConai is above 0. Without campoConai
  // the value is ignored, so a leftover setting cannot hide them.
  r.Mostra({"SpeseVarieIniz", "IvaSpeseVarieIniz"}, !(c.campoConai && v("SpeseVarieConai") > 0));
  r.Mostra({"IvaPerCassaIniz"}, fattura && c.ivaPerCassa);

  // Page 11: the rest of the page only while the withholding is managed.
  const bool ritenuta = v("GestioneRitenuta") != 0;
  r.Mostra({"PercRitenuta", "RitenutaSuIvaNegativa", "RitenutaSuPercImponibile", "PercContributi",
            "IvaContributi", "CassaPrevidenza", "ScadenzarioRitenuta"},
           ritenuta);
  // Both conditions are needed: with GestioneRitenuta at 0 the percentage stays hidden even if
  // RitenutaSuPercImponibile is still ticked.
  r.Mostra({"PercImponibileRitenuta"}, ritenuta && v("RitenutaSuPercImponibile") != 0);
  r.Mostra({"CodScadenzaRitenuta"}, ritenuta && v("ScadenzarioRitenuta") != 0);

  // Page 20: the posting boxes.
  const bool magazzino = fattura || (TipoTra(tipo, {2, 6}) && c.riservati);
  // Types 1 and 5 get the stock posting boxes unconditionally, types 2 and 6 when riservati is
  // set, and other types not at all.
  r.Mostra({"ContabMagazzino", "ButtonContabilizza", "NotaCreditoIniz"}, magazzino);
  r.Mostra({"ContabEstrattoConto", "ContabScadenzario", "ContabPrimaNota"}, fattura);
  r.Mostra({"MagazzinoComeFattura"},
           TipoTra(tipo, {2, 6}) && c.riservati && magazzino && v("ContabMagazzino") != 0);
  r.Mostra({"MagazzinoSoloImmediate"}, fattura && c.riservati && v("ContabMagazzino") != 0);
  // Of the types that can post to stock, 5 and 6 are left out here: type 1 qualifies always, type
  // 2 when riservati is set.
  const bool contabInUscita = TipoTra(tipo, {1, 2}) && magazzino;
  r.Mostra({"ContabilizzaInStampa", "ContabilizzaInPdf", "ContabilizzaInMail"}, contabInUscita);
  // Relies on the ContabMagazzino rule above having run, since an unset entry would read as
  // visible. A ticked but hidden ContabMagazzino does not count. The other three boxes are visible
  // exactly when fattura is true, so that flag stands in for their visibility.
  const bool qualcosaDaContabilizzare =
      (r.Visibile("ContabMagazzino") && v("ContabMagazzino") != 0) ||
      (fattura &&
       (v("ContabEstrattoConto") != 0 || v("ContabScadenzario") != 0 || v("ContabPrimaNota") != 0));
  // With nothing to post, the output options are disabled rather than hidden. For type 2 with
  // riservati and ContabMagazzino at 0, the first three remain on view but cannot be changed.
  r.Abilita(
      {"ContabilizzaInStampa", "ContabilizzaInPdf", "ContabilizzaInMail", "ContabilizzaInPec"},
      qualcosaDaContabilizzare);
  r.Mostra({"ContabilizzaInPec"}, tipo == 1 && c.invioPec);
  const bool categoria = fattura && v("ContabPrimaNota") != 0 && c.centriCosto;
  r.Mostra({"CategoriaPrimaNota"}, categoria);
  // Third step of a chain: the reference needs a chosen category, which in turn needs
  // ContabPrimaNota ticked, an invoice type and centriCosto.
  r.Mostra({"RiferimentoPrimaNota"}, categoria && v("CategoriaPrimaNota") > 0);
  r.Mostra({"EvidenziaScontoMerce"}, c.riservati);

  // Page 21.
  const bool nomeModuloInDato = v("CampoNomeModuloOk") != 0;
  // A form name taken from a field replaces the fixed alternatives, so the two rules below require
  // the opposite condition. The second also reuses the withholding flag from page 11.
  r.Mostra({"CampoNomeModulo"}, nomeModuloInDato);
  r.Mostra({"Modulo1Differite2Immediate"}, tipo == 1 && !nomeModuloInDato);
  r.Mostra({"Modulo6RitenutaAcconto"}, ritenuta && !nomeModuloInDato);

  // Page 15.
  r.Mostra({"TipoCodiceArticoloFE", "CodiceArticoloFE", "TogliLottoDaCodiceFE"},
           v("CodiceArticoloFEOk") != 0);

  // Page 30.
  r.Mostra({"ArticoliNuoviSenzaCodice"}, c.riservati);
  r.Mostra({"CodiceRicercaRapida"}, v("RicercaRapidaFornitore") != 0);
  const bool cartella = v("CartellaDocumentoOk") != 0;
  r.Mostra({"FileCartellaDocumento", "ButtonFileCartella", "ApriPrimoFileCartella"}, cartella);
  r.Mostra({"DuplicaSuBollettario"}, c.serieMultiple);
  r.Mostra({"BollettarioDuplica"}, c.serieMultiple && v("DuplicaSuBollettario") != 0);

  // Page 31.
  r.Mostra({"GestioneColli"}, c.riservati);
  r.Mostra({"BolliAutomatici"}, fattura);
  r.Mostra({"BolliPermille", "BolliSpesaAggiuntiva", "BolliFraseChiave", "BolliConSpese",
            "BolliPerScadenza"},
           fattura && v("BolliAutomatici") != 0);
  r.Mostra({"SpeseVarieConai"}, c.campoConai);
  // The test is for exactly 2, unlike the "above 0" test on page 10. With SpeseVarieConai at 1 the
  // initial expenses disappear, yet the article and weight settings do not show up.
  const bool conai = c.campoConai && v("SpeseVarieConai") == 2;
  r.Mostra({"ArticoliConai", "PesoConaiInFE"}, conai);
  r.Mostra({"FormulaPrezzo"}, v("FormulaPrezzoOk") != 0);
  r.Mostra({"FormulaQuantita"}, v("FormulaQuantitaOk") != 0);
  r.Mostra({"UMFormulaQuantita", "FormulaQuantitaUM"}, v("FormulaQuantitaUMOk") != 0);

  // Page 32.
  r.Mostra({"GiorniConsegna"}, TipoTra(tipo, {3, 4}));
  r.Mostra({"ProdottiGaranzia"}, c.riservati);
  r.Mostra({"UMGaranzia", "TestoGaranzia"}, c.riservati && v("ProdottiGaranzia") != 0);
  r.Mostra({"CodiceParziale", "RigaVuotaAzzeraParziale"}, v("StampaParziali") != 0);
  r.Mostra({"LottoInDescrizione"}, c.produzione);
  r.Mostra({"PrefissoLotto", "ColonnaLotto", "LottoAutomatico", "ButtonTipoLotto"},
           c.produzione && v("LottoInDescrizione") != 0);
  r.Mostra({"ColonnaNumeroDoc"}, v("NumeroDocInColonna") != 0);

  // Page 33.
  r.Mostra({"SegnalaGiacenzaNegativa"}, c.riservati);
  // For the types outside 3, 4 and 7, a nonzero setting is locked unless riservati is set, while a
  // zero one stays editable. For 3, 4 and 7 no enabled flag is written, so the map has no entry
  // for this control.
  if (!TipoTra(tipo, {3, 4, 7}))
    r.Abilita({"ModificaTrasferiti"}, v("ModificaTrasferiti") == 0 || c.riservati);
  const bool cauzioni = c.riservati && c.campoCauzione;
  r.Mostra({"GestioneCauzioni"}, cauzioni);
  const bool cauzioniAttive =
      cauzioni && (v("GestioneCauzioni") == 1 || v("GestioneCauzioni") == 2);
  // Managing returnable empties takes over from this choice, but GestioneVuoti counts only when
  // vuotiARendere is set, because its box is hidden otherwise.
  const bool resiVisibile = cauzioniAttive && !(c.vuotiARendere && v("GestioneVuoti") != 0);
  r.Mostra({"ResiDaCauzioni"}, resiVisibile);
  // The wording shows when returns are not derived from deposits. If ResiDaCauzioni is hidden its
  // stored value is disregarded: with GestioneCauzioni 1, vuotiARendere set and GestioneVuoti 1,
  // ScrittaResi appears even if ResiDaCauzioni is still 1.
  r.Mostra({"ScrittaResi"}, cauzioniAttive && (!resiVisibile || v("ResiDaCauzioni") == 0));
  r.Mostra({"QuotaBeniSignificativi"}, c.riservati);

  // Page 60.
  r.Mostra({"FasiLavorazione"}, v("FasiLavorazioneOk") != 0);
  r.Mostra({"CodScadenzaFornitori"}, tipo == 5);
  r.Mostra({"SommaQuantitaColonna1"}, c.riservati);
  r.Mostra({"BloccaDifferitoImmediato"}, fattura && c.riservati);
  r.Mostra({"DatoAggNomePdf"}, v("DatoAggNomePdfOk") != 0);
  r.Mostra({"NomePdfPers"}, v("NomePdfPersOk") != 0);
  r.Mostra({"MostraNoteDoc"}, v("GestioneNoteDoc") != 0);
  r.Mostra({"GestioneVuoti"}, c.vuotiARendere);
  r.Mostra({"ButtonRegimeForfettario"}, tipo == 1);

  // Page 61.
  const bool gruppi = v("TipoScontoDettaglio") == 5;
  // The number of discount boxes follows GruppiScontoQuantita: 0 gives two, 1 gives three, 2 gives
  // four. This must agree with the number of captions from EtichetteGruppiSconto.
  r.Mostra({"GruppiScontoQuantita", "ScontoGruppo1", "ScontoGruppo2"}, gruppi);
  r.Mostra({"ScontoGruppo3"}, gruppi && v("GruppiScontoQuantita") >= 1);
  r.Mostra({"ScontoGruppo4"}, gruppi && v("GruppiScontoQuantita") >= 2);
  r.Mostra({"TestoDestinazione1", "TestoDestinazione2", "TestoDestinazione3", "TestoDestinazione4"},
           tipo != 5);
  r.Mostra({"TestoEvaso", "TestoEvasi"}, TipoTra(tipo, {3, 4, 7}));

  // Page 62.
  const bool vendita = TipoTra(tipo, {1, 2, 3, 4});
  r.Mostra({"GestioneListiniPers", "AggiornaListiniPers"}, vendita);
  r.Mostra({"ListiniSoloInStampa"}, vendita && v("AggiornaListiniPers") > 0);

  // Page 63: the options work on the side the setting names.
  const bool trasfAbilitato =
      c.parametriDestinazione ? !TipoTra(tipo, {4, 7}) : !TipoTra(tipo, {1, 5});
  // Disabled here means still visible. When the parameters belong to the destination, types 4 and
  // 7 are locked; otherwise types 1 and 5 are. Type 1 is thus editable with parametriDestinazione
  // set and locked without it.
  r.Abilita({"RaggruppaDestinatari", "RaggruppaArticoliTrasf", "RaggruppaConDescrizione",
             "SoloNumeroTrasf", "RiferimentiTrasf", "RigaRiferimentiTrasf", "DatiAggiuntiviTrasf"},
            trasfAbilitato);
  // Hidden for every type and value, whatever the settings say.
  r.Mostra({"RaggruppaSenzaMisure", "PezziDimensioniFE"}, false);
  r.Mostra({"SoloNumeroTrasf"}, v("RiferimentiTrasf") != 1 && v("RiferimentiTrasf") != 3);
  r.Mostra({"RigaRiferimentiTrasf"}, v("RiferimentiTrasf") == 2);

  // Page 64.
  r.Mostra({"GrigliaOrdineColonne", "ButtonSu", "ButtonGiu", "ButtonOrdineIniziale"},
           v("OrdineColonnePers") != 0);

  // Page 65.
  r.Mostra({"EliminaRigaRifDdtFE"}, c.riservati);
  r.Mostra({"DestinazioneInFE"}, TipoTra(tipo, {1, 2, 3, 4, 6, 7}));
  r.Mostra({"SogliaBolloFE", "BolloFESoloEsenti", "BolloACliente"}, v("BolloFEOk") != 0);
  return r.stati;
}

QString NomeGruppoStampa(int tipo) {
  return TipoTra(tipo, {1, 2, 5, 6}) ? QStringLiteral("Stampa / Contabilizza")
                                     : QStringLiteral("Stampa");
}

// The three values of an entry name no parent, so nesting rests on order: an entry with true
// belongs under the nearest earlier one with false. Moving a push_back across a false entry would
// put its page under another heading and contradict PercorsoPaginaParametri.
std::vector<NodoParametri> AlberoParametri(int tipo) {
  const bool fattura = TipoTra(tipo, {1, 5});
  std::vector<NodoParametri> n = {
      {QStringLiteral("Automatismi"), 30, false},
      {QStringLiteral("Assegna"), 32, true},
      {QStringLiteral("Calcola"), 31, true},
      {QStringLiteral("Controlli"), 33, true},
      {QStringLiteral("Inizializza"), 10, false},
      {QStringLiteral("Dati Aggiuntivi"), 12, true},
      {QStringLiteral("Dati Mail"), 13, true},
      {QStringLiteral("Ritenuta e Contributi"), 11, true},
  };
  if (fattura) {
    n.push_back({QStringLiteral("Dati Fattura Elettronica"), 14, true});
    n.push_back({QStringLiteral("Dettaglio Fattura Elettronica"), 15, true});
  }
  n.push_back({QStringLiteral("Personalizza"), 60, false});
  if (TipoTra(tipo, {1, 2, 3, 4}))
    n.push_back({QStringLiteral("Listini personalizzati"), 62, true});
  n.push_back({QStringLiteral("Sconti/Interfaccia"), 61, true});
  n.push_back({QStringLiteral("Trasferimento doc."), 63, true});
  n.push_back({QStringLiteral("Colonne dettaglio"), 64, true});
  if (fattura) n.push_back({QStringLiteral("Fattura Elettronica"), 65, true});
  n.push_back({NomeGruppoStampa(tipo), 20, false});
  n.push_back({QStringLiteral("Moduli"), 21, true});
  return n;
}

QString PercorsoPaginaParametri(int tipo, int pagina) {
  switch (pagina) {
    case 10:
      return QStringLiteral("Inizializza");
    case 11:
      return QStringLiteral("Inizializza -> Ritenuta e Contributi");
    case 12:
      return QStringLiteral("Inizializza -> Dati Aggiuntivi");
    case 13:
      return QStringLiteral("Inizializza -> Dati Mail");
    case 14:
      return QStringLiteral("Inizializza -> Dati Fattura Elettronica");
    case 15:
      return QStringLiteral("Inizializza -> Dettaglio Fattura Elettronica");
    case 20:
      return NomeGruppoStampa(tipo);
    case 21:
      return NomeGruppoStampa(tipo) + QStringLiteral(" -> Moduli");
    case 30:
      return QStringLiteral("Automatismi");
    case 31:
      return QStringLiteral("Automatismi -> Calcola");
    case 32:
      return QStringLiteral("Automatismi -> Assegna");
    case 33:
      return QStringLiteral("Automatismi -> Controlli");
    case 60:
      return QStringLiteral("Personalizza");
    case 61:
      return QStringLiteral("Personalizza -> Sconti/Interfaccia");
    case 62:
      return QStringLiteral("Personalizza -> Listini personalizzati");
    case 63:
      return QStringLiteral("Personalizza -> Trasferimento doc.");
    case 64:
      return QStringLiteral("Personalizza -> Colonne dettaglio");
    case 65:
      return QStringLiteral("Personalizza -> Fattura Elettronica");
    default:
      return QString();
  }
}

QString TitoloPaginaParametri(int pagina) {
  switch (pagina) {
    case 10:
      return QStringLiteral("10-Inizializza");
    case 11:
      return QStringLiteral("11-Ritenuta");
    case 12:
      return QStringLiteral("12-Dati-Agg");
    case 13:
      return QStringLiteral("13-Mail");
    case 14:
      return QStringLiteral("14-Iniz-FE-Dati");
    case 15:
      return QStringLiteral("15-Iniz-FE-Dett");
    case 20:
      return QStringLiteral("20-Stampa");
    case 21:
      return QStringLiteral("21-St-Moduli");
    case 30:
      return QStringLiteral("30 Automatismi");
    case 31:
      return QStringLiteral("31-Aut-Calcola");
    case 32:
      return QStringLiteral("32-Aut-Assegna");
    case 33:
      return QStringLiteral("33-Aut-Controlli");
    case 60:
      return QStringLiteral("60-Personalizza");
    case 61:
      return QStringLiteral("61-Sconti");
    case 62:
      return QStringLiteral("62-List-Pers");
    case 63:
      return QStringLiteral("63-Trasf");
    case 64:
      return QStringLiteral("64-Pers-Colonne");
    case 65:
      return QStringLiteral("65-Pers-FE");
    default:
      return QString();
  }
}

// Lists the pages regardless of type, so it includes ones that AlberoParametri leaves out, such as
// 14, 15 and 65 for non-invoice types. The static vector is built once, so the returned reference
// stays valid.
const std::vector<int>& PagineParametri() {
  static const std::vector<int> pagine = {10, 11, 12, 13, 14, 15, 20, 21, 30,
                                          31, 32, 33, 60, 61, 62, 63, 64, 65};
  return pagine;
}

// Types 5, 6 and 7 have one help page each, whatever the parameter page. An empty string means
// there is no help for the combination.
QString PaginaHelpParametri(int tipo, int pagina) {
  if (tipo == 5) return QStringLiteral("utilita\\par_fatture_ac.html");
  if (tipo == 6) return QStringLiteral("utilita\\par_ddt_ac.html");
  if (tipo == 7) return QStringLiteral("utilita\\par_ordini_ac.html");
  const QString v = QStringLiteral("utilita/vendita/");
  // Guards the array index below: s has four entries and is read at tipo - 1, so a type outside 1
  // to 4 must not reach it.
  const bool noto = tipo >= 1 && tipo <= 4;
  // Only the last two digits choose the topic, so 110 opens the same help as 10. For type 3 both
  // give "utilita/vendita/inizializza_o.html".
  switch (pagina % 100) {
    case 10: {
      static const char* const s[] = {"f", "d", "o", "p"};
      return noto ? v + QStringLiteral("inizializza_") + QLatin1String(s[tipo - 1]) +
                        QStringLiteral(".html")
                  : QString();
    }
    case 11:
      return v + QStringLiteral("ritenuta_e_contributi.html");
    case 12:
      return v + QStringLiteral("dati_aggiuntivi_p.html");
    case 13:
      return v + QStringLiteral("dati_mail.html");
    case 14:
      return v + QStringLiteral("dati_fattura_elettronica.html");
    case 15:
      return v + QStringLiteral("dettaglio_fattura_elettronica.html");
    case 20:
      return v + QStringLiteral("stampa_f.html");
    case 21:
      return v + QStringLiteral("moduli_p.html");
    case 30:
      return v + QStringLiteral("automatismi_p.html");
    case 31:
      if (!noto) return QString();
      return v + (tipo == 1 ? QStringLiteral("calcola_f.html") : QStringLiteral("calcola_p.html"));
    case 32:
      return v + QStringLiteral("assegna_p.html");
    case 33:
      return v + QStringLiteral("controlli.html");
    case 60:
      if (!noto) return QString();
      if (tipo == 1) return v + QStringLiteral("personalizza_f");
      if (tipo == 3) return v + QStringLiteral("personalizza_o");
      return v + QStringLiteral("personalizza_p.html");
    case 61:
      return v + QStringLiteral("sconti.html");
    case 62:
      return v + QStringLiteral("listini_personalizzati.html");
    case 63:
      return v + QStringLiteral("trasferimento_doc.html");
    case 64:
      return v + QStringLiteral("colonne_dettaglio.html");
    case 65:
      return v + QStringLiteral("personalizza_fattura_elettronica.html");
    default:
      return QString();
  }
}

// The first label is for the settled, fulfilled or transferred state, the second for the one that
// follows it. The caller's word is used for types 3, 4 and 7 alone, and the spaces around each
// label are part of the text. Type 1 and unknown types share the default.
std::pair<QString, QString> EtichetteStatiTipo(int tipo, const QString& parolaEvasi) {
  switch (tipo) {
    case 2:
      return {QStringLiteral(" Trasferiti "), QStringLiteral(" Contabilizzati ")};
    case 3:
    case 4:
    case 7:
      return {QLatin1Char(' ') + parolaEvasi + QLatin1Char(' '), QStringLiteral(" Trasferiti ")};
    case 5:
      return {QStringLiteral(" Pagati "), QStringLiteral(" Contabilizzati ")};
    case 6:
      return {QStringLiteral(" Trasf-Fatt "), QStringLiteral(" Contabilizzati ")};
    default:
      return {QStringLiteral(" Incassati "), QStringLiteral(" Contabilizzati ")};
  }
}

// One character stands for one column. Codes 65 to 96 give 32 characters: A to Z, then the six
// that follow Z.
QString OrdineColonneIniziale() {
  QString s;
  for (int c = 65; c <= 96; ++c) s += QChar(c);
  return s;
}

QString RigheOrdineColonne(const QString& ordine, bool personalizzato) {
  constexpr int ColonneGriglia = 27;
  const QString iniziale = OrdineColonneIniziale();
  QString s = personalizzato ? ordine : iniziale;
  // Fills a short order by position, not by looking for absent columns: "BA" becomes "BACDE" and
  // so on. A short order of n characters must therefore be a rearrangement of the first n
  // defaults, or a column would appear twice and another be lost. An empty order yields the
  // default.
  if (s.size() < ColonneGriglia) s += iniziale.mid(s.size());
  // The default string is longer than the grid, so it is cut here to 27 characters, A to Z plus
  // the next code; a longer custom order is cut too.
  return s.left(ColonneGriglia);
}

QStringList EtichetteGruppiSconto(int gruppi) {
  switch (gruppi) {
    case 1:
      return {QStringLiteral("meno di 1/2 conf."), QStringLiteral("fra 1/2 e 1 conf."),
              QStringLiteral("1 o più conf.")};
    case 2:
      return {QStringLiteral("meno di 1/3 conf."), QStringLiteral("fra 1/3 e 2/3 conf."),
              QStringLiteral("fra 2/3 e 1 conf."), QStringLiteral("1 o più conf.")};
    default:
      return {QStringLiteral("meno di 1 conf."), QStringLiteral("1 o più conf.")};
  }
}

std::vector<VoceRicerca> RisultatiRicerca(const std::vector<VoceRicerca>& indice,
                                          const QString& testo) {
  const QString cerca = testo.trimmed().toUpper();
  std::vector<VoceRicerca> r;
  // An empty text is contained in every string, so without this exit a blank search would return
  // the whole index.
  if (cerca.isEmpty()) return r;
  for (const VoceRicerca& v : indice)
    if (v.testo.toUpper().contains(cerca)) r.push_back(v);
  // Matches keep the order of the index and are not ranked; duplicates in the index remain
  // duplicates here.
  return r;
}

}  // namespace qo
