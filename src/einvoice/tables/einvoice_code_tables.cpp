/*
 * Supplies the code lists of the electronic invoice as display strings and converts between a list
 * position, the code inside an item and text typed or read elsewhere. Each list function builds
 * its list on the first call and then hands out the same constant object, so positions stay stable
 * and the references remain valid. The code of an item is cut from its leading characters, while
 * the selection functions go the other way and return the old selection when nothing matches. Item
 * order therefore matters: colours, alternative wordings and numeric selection all rely on
 * positions. The remaining functions check tax identifiers for Italian subjects and format amounts
 * with a decimal point, briefly changing a global setting to do so.
 */
#include "einvoice/tables/einvoice_code_tables.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "registry/values/value_checks.h"

#include <array>

namespace qo {

namespace {

// Decodes the literals as UTF-8, because many contain accented letters and typographic apostrophes
// that a Latin-1 conversion would garble.
QStringList Lista(std::initializer_list<const char*> voci) {
  QStringList l;
  l.reserve(static_cast<qsizetype>(voci.size()));
  for (const char* v : voci) l << QString::fromUtf8(v);
  return l;
}

// The ordinary document types; items 14 and 15 come in the two wordings.
QStringList TipiOrdinari(bool ricostruita) {
  // Positions count from 0 and do not follow the TD numbers: TD20 stands at 6, before TD16 at 7,
  // and TD24 and TD25 at 14 and 15. ColoreTipoDocumento and the replacement below use these
  // positions, so inserting or moving an item means updating both. Adjacent literals without a
  // comma between them form one item, as in TD20.
  QStringList l = Lista({
      "TD01    Fattura",
      "TD02    Acconto/anticipo su fattura",
      "TD03    Acconto/anticipo su parcella",
      "TD04    Nota di credito",
      "TD05    Nota di debito",
      "TD06    Parcella",
      "TD20    Autofattura per regolarizzazione e integrazione delle fatture (art.6 c.8 d.lgs. "
      "471/97 o art.46 c.5 D.L. 331/93)",
      "TD16    Integrazione fattura reverse charge interno",
      "TD17    Integrazione/autofattura per acquisto servizi dall’estero",
      "TD18    Integrazione per acquisto di beni intracomunitari",
      "TD19    Integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR 633/72",
      "TD21    Autofattura per splafonamento",
      "TD22    Estrazione beni da Deposito IVA",
      "TD23    Estrazione beni da Deposito IVA con versamento dell’IVA",
      "TD24    Fattura differita di cui all’art.21, comma 4, terzo periodo lett. a) DPR 633/72",
      "TD25    Fattura differita di cui all’art.21, comma 4, terzo periodo lett. b) DPR 633/72",
      "TD26    Cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)",
      "TD27    Fattura per autoconsumo o per cessioni gratuite senza rivalsa",
      "TD28    Acquisti da San Marino con IVA (fattura cartacea)",
  });
  // Only the wording after the code changes, so the number of items, their positions and the
  // result of CodiceVoce4 are the same in both variants.
  if (ricostruita) {
    l[14] = QString::fromUtf8("TD24    Fattura differita di cui all’art.21, comma 4, lett. a)");
    l[15] = QString::fromUtf8(
        "TD25    Fattura differita di cui all’art.21, comma 4, terzo periodo lett. b)");
  }
  return l;
}

}  // namespace

// The function-local static is initialised once, on the first call, and lives until the program
// ends; callers may keep the reference. The other list functions here work the same way.
const QStringList& VociTipoDocumentoOrdinaria() {
  static const QStringList voci = TipiOrdinari(false);
  return voci;
}

// This is the variant ImpostaTipiDocumento installs when it switches to ordinary documents.
const QStringList& VociTipoDocumentoOrdinariaRicostruita() {
  static const QStringList voci = TipiOrdinari(true);
  return voci;
}

// The length of this list matters: with 3 items it stays below the limit of 6 by which
// ImpostaTipiDocumento recognises a simplified list.
const QStringList& VociTipoDocumentoSemplificata() {
  static const QStringList voci = Lista({"TD07 Fattura semplificata",
                                         "TD08 Nota di Credito semplificata",
                                         "TD09 Nota di Debito semplificata"});
  return voci;
}

// The first item starts with blanks, so CodiceVoce4 returns an empty code for it, which stands for
// no exemption. The two-character codes N1 to N7 take positions 1 to 7 and the dotted ones follow
// from 8. At least four characters are reserved for the code in each item: "N1     escluse" gives
// "N1" and "N2.1    non sog." gives "N2.1".
const QStringList& VociNaturaIva() {
  static const QStringList voci = Lista({
      "         nessuna esenzione",
      "N1     escluse ex art. 15",
      "N2     non soggette",
      "N3     non imponibili",
      "N4     esenti",
      "N5     regime del margine",
      "N6     inversione contabile (reverse charge)\t",
      "N7     IVA assolta in altro stato UE",
      "N2.1    non sog. IVA ai sensi degli artt. Da 7 a 7-septies del DPR 633/72",
      "N2.2    non sog. altri casi",
      "N3.1    non imp. esportazioni",
      "N3.2    non imp. cessioni intracomunitarie",
      "N3.3    non imp. cessioni verso San Marino",
      "N3.4    non imp. operazioni assimilate alle cessioni all’esportazione",
      "N3.5    non imp. a seguito di dichiarazioni d’intento",
      "N3.6    non imp. altre operazioni che non concorrono alla formazione del plafond",
      "N6.1    inv.cont. cessione di rottami e altri materiali di recupero",
      "N6.2    inv.cont. cessione di oro e argento puro",
      "N6.3    inv.cont. subappalto nel settore edile",
      "N6.4    inv.cont. cessione di fabbricati",
      "N6.5    inv.cont. cessione di telefoni cellulari",
      "N6.6    inv.cont. cessione di prodotti elettronici",
      "N6.7    inv.cont. prestazioni comparto edile e settori connessi",
      "N6.8    inv.cont. operazioni settore energetico",
      "N6.9    inv.cont. altri casi",
  });
  return voci;
}

// The code is the first character, read with CodiceVoce1; the leading blank of the first item
// yields an empty code for "not defined".
const QStringList& VociEsigibilitaIva() {
  static const QStringList voci =
      Lista({"     non definita", "I   IVA ad esigibilità Immediata",
             "D   IVA ad esigibilità Differita", "S   scissione dei pagamenti"});
  return voci;
}

const QStringList& VociTipoRitenuta() {
  static const QStringList voci = Lista(
      {"RT01 Ritenuta persone fisiche", "RT02 Ritenuta persone giuridiche",
       "RT03 Contributo INPS", "RT04 Contributo ENASARCO", "RT05 Contributo ENPAM",
       "RT06 Altro contributo previdenziale"});
  return voci;
}

// The lambda lets the constant list be assembled from code and description pairs in one
// initialisation, which runs only once.
const QStringList& VociCausalePagamento() {
  static const QStringList voci = [] {
    // The size is written out and must match the number of pairs. With too few pairs the array
    // would end in null pointers, which become blank items in the list; with too many it does not
    // compile.
    static const std::array<std::pair<const char*, const char*>, 29> causali = {{
        {"A", "prestazioni di lavoro autonomo rientranti nell’esercizio di arte o professione "
              "abituale;"},
        {"B", "utilizzazione economica di opere dell’ingegno e di invenzioni industriali da "
              "parte dell’autore o inventore;"},
        {"C", "redditi che derivano dai contratti di associazione in partecipazione e di "
              "cointeressenza agli utili se l’apporto è costituito esclusivamente dalla "
              "prestazione di lavoro;"},
        {"D", "utili spettanti ai soci promotori ed ai soci fondatori delle società di "
              "capitali;"},
        {"E", "redditi che derivano dall’attività di levata dei protesti esercitata dai "
              "segretari comunali;"},
        {"G", "indennità corrisposte per la cessazione di attività sportiva professionale;"},
        {"H", "indennità corrisposte per la cessazione dei rapporti di agenzia delle persone "
              "fisiche e delle società di persone con esclusione delle somme maturate entro il "
              "31 dicembre 2003, già imputate per competenza e tassate come reddito "
              "d’impresa;"},
        {"I", "indennità corrisposte per la cessazione da funzioni notarili;"},
        {"L", "redditi derivanti dall’utilizzazione economica di opere dell’ingegno, di "
              "brevetti industriali, percepiti dagli aventi causa a titolo gratuito (ad esempio "
              "eredie legatari);"},
        {"M", "redditi derivanti da attività di lavoro autonomo occasionale;"},
        {"N", "indennità di trasferta, rimborsi forfetari di spesa, premi e compensi erogati "
              "ai direttori artistici e ai collaboratori tecnici per prestazioni di natura non "
              "professionale da parte di cori, bande musicali e filodrammatiche che perseguono "
              "finalità dilettantistiche, attività sportive dilettantistiche;"},
        {"O", "redditi derivanti da attività di lavoro autonomo occasionale, per le quali non "
              "sussiste l’obbligo di iscrizione alla gestione separata (Cir. INPS n. "
              "104/2001);"},
        {"P", "compensi corrisposti a soggetti non residenti privi di stabile organizzazione "
              "per l’uso o la concessione in uso di attrezzature industriali, commerciali o "
              "scientifiche che si trovano nel territorio dello Stato ovvero a società "
              "svizzere o stabili organizzazioni di società svizzere che possiedono i "
              "requisiti di cui all’art. 15, comma 2 dell’Accordo tra la Comunità europea e la "
              "Confederazione svizzera del 26 ottobre 2004 (pubblicato in G.U.C.E. del 29 "
              "dicembre 2004 n. L385/30);"},
        {"Q", "provvigioni corrisposte ad agente o rappresentante di commercio "
              "monomandatario;"},
        {"R", "provvigioni corrisposte ad agente o rappresentante di commercio "
              "plurimandatario;"},
        {"S", "provvigioni corrisposte a commissionario;"},
        {"T", "provvigioni corrisposte a mediatore;"},
        {"U", "provvigioni corrisposte a procacciatore di affari;"},
        {"V", "provvigioni corrisposte a incaricato per le vendite a domicilio; provvigioni "
              "corrisposte a incaricato per la vendita porta a porta e per la vendita "
              "ambulante di giornali quotidiani e periodici (L. 25 febbraio 1987, n. 67);"},
        {"W", "corrispettivi erogati nel 2015 per prestazioni relative a contratti d’appalto "
              "cui si sono resi applicabili le disposizioni contenute nell’art. 25-ter del "
              "D.P.R. n. 600 del 29 settembre 1973;"},
        {"X", "canoni corrisposti nel 2004 da società o enti residenti ovvero da stabili "
              "organizzazioni di società estere di cui all’art. 26-quater, comma 1, lett. a) e "
              "b) del D.P.R. 600 del 29 settembre 1973, a società o stabili organizzazioni di "
              "società, situate in altro stato membro dell’Unione Europea in presenza dei "
              "requisiti di cui al citato art. 26-quater, del D.P.R. 600 del 29 settembre "
              "1973, per i quali è stato effettuato, nell’anno 2006, il rimborso della "
              "ritenuta ai sensi dell’art. 4 del D.Lgs. 30 maggio 2005 n. 143;"},
        {"Y", "canoni corrisposti dal 1° gennaio 2005 al 26 luglio 2005 da società o enti "
              "residenti ovvero da stabili organizzazioni di società estere di cui all’art. "
              "26-quater, comma 1, lett. a) e b) del D.P.R. n. 600 del 29 settembre 1973, a "
              "società o stabili organizzazioni di società, situate in altro stato membro "
              "dell’Unione Europea in presenza dei requisiti di cui al citato art. 26-quater, "
              "del D.P.R. n. 600 del 29 settembre 1973, per i quali è stato effettuato, "
              "nell’anno 2006, il rimborso della ritenuta ai sensi dell’art. 4 del D.Lgs. 30 "
              "maggio 2005 n. 143;"},
        {"Z", "titolo diverso dai precedenti; (eliminato)"},
        {"L1", "redditi derivanti dall’utilizzazione economica di opere dell’ingegno, di "
               "brevetti industriali, percepiti da soggetti che abbiano acquistato a titolo "
               "oneroso i diritti alla loro utilizzazione;"},
        {"M1", "redditi derivanti dall’assunzione di obblighi di fare, non fare, permettere "
               "(esempio: la c.d. indennità di rinuncia percepita, per la mancata assunzione "
               "del personale, avviato al lavoro ai sensi della L. 2 aprile 1968, n. 482);"},
        {"O1", "redditi derivanti dall’assunzione di obblighi di fare, non fare, permettere, "
               "per le quali non sussiste l’obbligo di iscrizione alla gestione separata (Cir. "
               "INPS n. 104/2001);"},
        {"V1", "redditi derivanti da attività commerciali non esercitate abitualmente  (ad "
               "esempio, provvigioni corrisposte per prestazioni occasionali ad agente o "
               "rappresentante di commercio, mediatore, procacciatore d’affari);"},
        {"M2", "prestazioni di lavoro autonomo non esercitate abitualmente per le quali "
               "sussiste l’obbligo di iscrizione alla Gestione Separata ENPAPI;"},
        {"ZO", "titolo diverso dai precedenti."},
    }};
    QStringList l;
    // Padding to four characters lines up the descriptions and keeps one- and two-letter codes
    // separable: "A" becomes "A   prestazioni..." and "L1" becomes "L1  redditi...", so
    // CodiceVoce2 returns "A" and "L1".
    for (const auto& [codice, descrizione] : causali)
      l << QString::fromLatin1(codice).leftJustified(4, QLatin1Char(' ')) +
               QString::fromUtf8(descrizione);
    return l;
  }();
  return voci;
}

// The items run from TC01 to TC22 without gaps, so here the number of a code is its position plus
// one: the text "4" given to SelezionaVoceLista selects TC04. A new item belongs at the end to
// keep this true.
const QStringList& VociTipoCassa() {
  static const QStringList voci = Lista({
      "TC01    Cassa nazionale previdenza e assistenza avvocati e procuratori legali",
      "TC02    Cassa previdenza dottori commercialisti",
      "TC03    Cassa previdenza e assistenza geometri",
      "TC04    Cassa nazionale previdenza e assistenza ingegneri e architetti liberi "
      "professionisti",
      "TC05    Cassa nazionale del notariato",
      "TC06    Cassa nazionale previdenza e assistenza ragionieri e periti commerciali",
      "TC07    Ente nazionale assistenza agenti e rappresentanti di commercio (ENASARCO)",
      "TC08    Ente nazionale previdenza e assistenza consulenti del lavoro (ENPACL)",
      "TC09    Ente nazionale previdenza e assistenza medici (ENPAM)",
      "TC10    Ente nazionale previdenza e assistenza farmacisti (ENPAF)",
      "TC11    Ente nazionale previdenza e assistenza veterinari (ENPAV)",
      "TC12    Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)",
      "TC13    Fondo previdenza impiegati imprese di spedizione e agenzie marittime",
      "TC14    Istituto nazionale previdenza giornalisti italiani (INPGI)",
      "TC15    Opera nazionale assistenza orfani sanitari italiani (ONAOSI)",
      "TC16    Cassa autonoma assistenza integrativa giornalisti italiani (CASAGIT)",
      "TC17    Ente previdenza periti industriali e periti industriali laureati (EPPI)",
      "TC18    Ente previdenza e assistenza pluricategoriale (EPAP)",
      "TC19    Ente nazionale previdenza e assistenza biologi (ENPAB)",
      "TC20    Ente nazionale previdenza e assistenza professione infermieristica (ENPAPI)",
      "TC21    Ente nazionale previdenza e assistenza psicologi (ENPAP)",
      "TC22    INPS",
  });
  return voci;
}

const QStringList& VociCondizioniPagamento() {
  static const QStringList voci =
      Lista({"TP01   pagamento a rate", "TP02   pagamento completo", "TP03   anticipo"});
  return voci;
}

// The items are bare codes; the CodiceVoce functions cope with that, since taking four characters
// of "EUR" just returns "EUR".
const QStringList& VociDivisa() {
  static const QStringList voci = Lista({"EUR", "USD", "GBP", "CZK"});
  return voci;
}

// These are labels without a leading code. The trailing blank of the last one is part of the item,
// so a comparison with the whole text has to include it or trim both sides.
const QStringList& VociTipoCodiceArticolo() {
  static const QStringList voci = Lista(
      {"Codice Art. Cliente", "TARIC", "CPV", "EAN", "SSC", "Codice Art. Fornitore "});
  return voci;
}

// The codes stand in brackets at the end, and the first item has none, so the CodiceVoce functions
// cannot extract them; the position tells the items apart.
const QStringList& VociSoggettoEmittente() {
  static const QStringList voci =
      Lista({"Cedente/Prestatore", "Cessionario/Com. [CC]", "Terzo Intermediario [TZ]"});
  return voci;
}

// Several items carry trailing blanks, so compare trimmed text or positions rather than the raw
// strings.
const QStringList& VociStatoFE() {
  static const QStringList voci =
      Lista({"da verificare   ", "Scartata    ", "Mancata consegna   ", "Consegnata  ",
             "Decorrenza termini"});
  return voci;
}

// Matches the bare code exactly: "N2" is true, while "N2.1" is false, and so is a whole list item
// such as "N2     non soggette". Pass the result of CodiceVoce4. These three are the codes that
// VociNaturaIva also lists with dotted subdivisions.
bool NaturaGenericaDismessa(const QString& codice) {
  return codice == QLatin1String("N2") || codice == QLatin1String("N3") ||
         codice == QLatin1String("N6");
}

// --- Codes of items.

QString CodiceVoce1(const QString& voce) {
  // Trimming turns the blank first character of an "undefined" item into an empty code. An empty
  // item gives an empty code too.
  return voce.left(1).trimmed();
}

QString CodiceVoce2(const QString& voce) {
  // Trimming lets one-letter codes share a two-character column, so "A   ..." gives "A" and "M1
  // ..." gives "M1".
  return voce.left(2).trimmed();
}

QString CodiceVoce4(const QString& voce) {
  return voce.left(4).trimmed();
}

// A position of -1, meaning no selection, or one past the end gives an empty string, which the
// CodiceVoce functions in turn reduce to an empty code. Callers can pass a selection without
// checking it first.
QString VoceLista(const QStringList& voci, int posizione) {
  return posizione >= 0 && posizione < voci.size() ? voci.at(posizione) : QString();
}

namespace {

// Any white space ends the word, tabs included, but a dot does not, so "N2.1    non sog." yields
// "N2.1". Blank text yields an empty string.
QString PrimaParolaMaiuscola(const QString& testo) {
  const QString t = testo.trimmed();
  qsizetype fine = 0;
  while (fine < t.size() && !t.at(fine).isSpace()) ++fine;
  return t.left(fine).toUpper();
}

}  // namespace

// Blank text keeps the current selection. A positive whole number is read as a position counted
// from 1; other text is matched by its first word, ignoring case, so "td04 nota" finds the item
// that begins with TD04. When nothing fits, the given selection is returned unchanged.
int SelezionaVoceLista(const QStringList& voci, const QString& testo, int selezione) {
  if (testo.trimmed().isEmpty()) return selezione;
  bool numero = false;
  // The conversion succeeds only when the entire text is a number; "2 rate" fails it and goes on
  // to the word comparison.
  const int n = testo.trimmed().toInt(&numero);
  // A number never falls back to the word comparison, even when it is too large. In the ordinary
  // document list of 19 items, "16" returns position 15, which is TD25 and not TD16, and "20"
  // keeps the selection.
  if (numero && n > 0) return n - 1 < voci.size() ? n - 1 : selezione;
  const QString parola = PrimaParolaMaiuscola(testo);
  // Whole first words are compared, not prefixes, so "N2" does not stop at "N2.1" nor "L" at "L1".
  // If two items share a first word, the earlier one is returned.
  for (int i = 0; i < voci.size(); ++i)
    if (PrimaParolaMaiuscola(voci.at(i)) == parola) return i;
  return selezione;
}

// Guesses a payment code from a free description: the first rule whose words all occur in the text
// decides. The words are found as substrings in any order, ignoring case, and text that fits no
// rule gives an empty string.
QString CodicePagamentoDaTesto(const QString& testo) {
  struct Regola {
    const char* codice;
    std::initializer_list<const char*> parole;
  };
  // The order is significant, with narrower rules ahead of the wider ones that would also match:
  // "assegno circolare" must reach MP03 before the plain "assegno" of MP02, and "RID veloce" must
  // reach MP11 before MP09. Likewise "SEPA Direct Debit CORE" gives MP20 only because that rule
  // precedes MP19. "Bonifico SEPA" stops at MP05. The words within a rule are all required, so
  // alternative spellings such as RIBA and RI.BA. need separate rules.
  static const Regola regole[] = {
      {"MP03", {"assegno circolare"}},  {"MP04", {"contanti", "Tesoreria"}},
      {"MP10", {"RID utenze"}},         {"MP11", {"RID veloce"}},
      {"MP01", {"contanti"}},           {"MP02", {"assegno"}},
      {"MP05", {"bonifico"}},           {"MP06", {"vaglia"}},
      {"MP07", {"bollettino", "bancario"}},
      {"MP08", {"carta di"}},           {"MP09", {"RID"}},
      {"MP12", {"RIBA"}},               {"MP12", {"RI.BA."}},
      {"MP13", {"MAV"}},                {"MP14", {"quietanza"}},
      {"MP15", {"giroconto"}},          {"MP16", {"domiciliazione", "bancaria"}},
      {"MP17", {"domiciliazione", "postale"}},
      {"MP18", {"bollettino", "postale"}},
      {"MP20", {"SEPA", "CORE"}},       {"MP21", {"SEPA", "B2B"}},
      {"MP19", {"SEPA", "Direct"}},     {"MP22", {"Trattenuta"}},
      {"MP23", {"PagoPA"}},
  };
  // Both the text and the rule words are put in upper case, which makes the search independent of
  // case.
  const QString t = testo.trimmed().toUpper();
  if (t.isEmpty()) return {};
  for (const Regola& r : regole) {
    bool tutte = true;
    for (const char* parola : r.parole)
      if (!t.contains(QString::fromLatin1(parola).toUpper())) {
        tutte = false;
        break;
      }
    if (tutte) return QString::fromLatin1(r.codice);
  }
  return {};
}

// The code found, such as "MP05", is not a number, so SelezionaVoceLista looks it up by first
// word. The selection survives both when the text suggests no code and when the list does not
// contain it.
int SelezionaModalitaPagamentoDaTesto(const QString& testo, int selezione) {
  const QString codice = CodicePagamentoDaTesto(testo);
  return codice.isEmpty() ? selezione
                          : SelezionaVoceLista(VociModalitaPagamento(), codice, selezione);
}

// Switches the list between ordinary and simplified types while carrying the selection over as a
// bare position, not as a code: position 1 goes from TD02 to TD08, whereas position 3, TD04, does
// not exist among the three simplified types and becomes -1.
void ImpostaTipiDocumento(bool ordinaria, QStringList& voci, int& selezione) {
  // The length tells which list is loaded, 19 items against 3. If the requested kind is already
  // there, the list and the selection stay untouched, so repeated calls do no harm. An empty list
  // is filled only for the ordinary kind.
  if (ordinaria && voci.size() > 5) return;
  if (!ordinaria && voci.size() < 6) return;
  const int ricordata = selezione;
  voci = ordinaria ? VociTipoDocumentoOrdinariaRicostruita() : VociTipoDocumentoSemplificata();
  // A remembered position the new list does not have leaves no item selected.
  selezione = ricordata < voci.size() ? ricordata : -1;
}

// The positions refer to the lists in this file, so a change of order there must be repeated here.
// An invalid QColor means that the type has no colour of its own, which callers can test with
// isValid().
QColor ColoreTipoDocumento(bool ordinaria, int posizione) {
  const QColor lilla(226, 205, 252);
  if (ordinaria) {
    switch (posizione) {
      case 3:
        return lilla;
      case 4:
        return QColor(Qt::white);
      // In the ordinary list these are TD20, TD16 to TD19 and TD21, then TD26 and TD27.
      case 6: case 7: case 8: case 9: case 10: case 11: case 16: case 17:
        return QColor(166, 202, 240);
      case 14:
      case 15:
        return QColor(255, 251, 240);
      default:
        return {};
    }
  }
  // The simplified credit and debit notes, TD08 and TD09, get the same colours as their ordinary
  // counterparts TD04 and TD05.
  if (posizione == 1) return lilla;
  if (posizione == 2) return QColor(Qt::white);
  return {};
}

// --- VAT numbers and tax codes.

bool PartitaIvaErrata(const QString& nazione, const QString& partitaIva) {
  // Blank numbers and countries other than exactly "IT" are not reported, so a false result means
  // "nothing to object to", not that a number is present and verified.
  return nazione == QLatin1String("IT") && !partitaIva.trimmed().isEmpty() &&
         !ControllaPartitaIva(partitaIva);
}

bool CodiceFiscaleErrato(const QString& nazione, const QString& codice) {
  // An Italian tax code may also have the form of a VAT number, as companies use, so it is wrong
  // only when both checks fail. The country and blank tests repeated inside PartitaIvaErrata are
  // already satisfied at that point.
  return nazione == QLatin1String("IT") && !codice.trimmed().isEmpty() &&
         !ControllaCodiceFiscale(codice) && PartitaIvaErrata(nazione, codice);
}

QString MessaggioPartitaIvaErrata(const QString& partitaIva) {
  return QStringLiteral("Partita IVA errata \"") + partitaIva + QLatin1Char('"');
}

QString MessaggioCodiceFiscaleErrato(const QString& codice) {
  return QStringLiteral("Codice Fiscale errato \"") + codice + QLatin1Char('"');
}

// Only informs the user and returns nothing; a caller that must stop on a wrong number has to ask
// PartitaIvaErrata itself.
void AvvisaPartitaIvaErrata(const QString& nazione, const QString& partitaIva) {
  if (PartitaIvaErrata(nazione, partitaIva)) MostraErrore(MessaggioPartitaIvaErrata(partitaIva));
}

void AvvisaCodiceFiscaleErrato(const QString& nazione, const QString& codice) {
  if (CodiceFiscaleErrato(nazione, codice)) MostraErrore(MessaggioCodiceFiscaleErrato(codice));
}

// --- Numbers.

QString ImportoXml(int codice, double valore) {
  // The thousands separator is switched off for the call only.
  const int separatore = SeparatoreMigliaia;
  // The setting is a global shared with other number formatting. Left on, a separator dot would
  // survive the replacement below: "1.234,50" would become "1.234.50", which is not a valid
  // decimal.
  SeparatoreMigliaia = 2;
  QString testo = FormattaNumero(codice, false, valore);
  // Restored right after the single call that needs the change; keep any new early return out of
  // the lines between, or later formatting would run with the altered setting.
  SeparatoreMigliaia = separatore;
  // Blanks go first, then the decimal comma becomes a point, so a formatted " 1234,50" ends as
  // "1234.50".
  testo.remove(QLatin1Char(' '));
  testo.replace(QLatin1Char(','), QLatin1Char('.'));
  return testo;
}

// The comparison is with exact zero, before rounding, so a tiny non-zero value is still formatted
// by ImportoXml rather than left empty.
QString ImportoXmlVuotoSeZero(int codice, double valore) {
  return valore == 0.0 ? QString() : ImportoXml(codice, valore);
}

}  // namespace qo
