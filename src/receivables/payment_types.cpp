/*
 * Turns collection and payment types into text lines and back, and picks the table a party uses. A
 * type takes two file lines, its value and its comment, with accounts and codes in square brackets
 * on the value line. Accounts are held by description rather than by key, so renames in the
 * accounts file have to be carried over to the types, by comparing that file with a copy kept for
 * each table. The table window loads, synchronises and saves through these functions, and
 * ScegliTipoIncasso settles table and title before opening it.
 */
#include "receivables/payment_types.h"

#include "cashjournal/journal_files.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/lookup_tables.h"

#include <QFileInfo>

namespace qo {

// Outlives the window: a cancelled choice, or an OK on a row past the last filled one, leaves the
// earlier account here until AzzeraStatoTipiIncasso clears it.
QString Conto1TipoScelto;

void AzzeraStatoTipiIncasso() {
  Conto1TipoScelto.clear();
}

namespace {

// Takes the first "[" ... "]" group out of the text; empty when there is none.
QString TogliGruppo(QString& testo) {
  const qsizetype apre = testo.indexOf(QLatin1Char('['));
  if (apre < 0) return QString();
  const qsizetype chiude = testo.indexOf(QLatin1Char(']'), apre + 1);
  // Without a closing bracket the text is left whole, so the lone "[" stays in the description.
  if (chiude < 0) return QString();
  const QString campo = testo.mid(apre + 1, chiude - apre - 1).trimmed();
  // The brackets go too, so the next call finds the following group. An empty "[]" is also used
  // up, which keeps later groups in their places.
  testo.remove(apre, chiude - apre + 1);
  return campo;
}

// The descriptions of an accounts file, one per account (its second line).
QStringList DescrizioniConti(const QStringList& righe) {
  QStringList descrizioni;
  // Descriptions sit at indexes 1, 3, 5 and so on; the position in the resulting list identifies
  // the account.
  for (qsizetype i = 1; i < righe.size(); i += 2) descrizioni.append(righe.at(i).trimmed());
  return descrizioni;
}

}  // namespace

TipoIncasso LeggiValoreTipoIncasso(const QString& valore) {
  TipoIncasso tipo;
  QString resto = valore;
  // The order of the calls matters, as each one shortens resto. "Bonifico [Banca] [E1]" gives
  // "Banca", "E1" and two empty fields, and leaves "Bonifico" once trimmed.
  tipo.Conto1 = TogliGruppo(resto);
  tipo.Codice1 = TogliGruppo(resto);
  tipo.Conto2 = TogliGruppo(resto);
  tipo.Codice2 = TogliGruppo(resto);
  tipo.Descrizione = resto.trimmed();
  return tipo;
}

QString ValoreTipoIncasso(const TipoIncasso& tipo) {
  QString valore = tipo.Descrizione;
  // A blank code is still written as "[]", so that the groups of account 2 are read back as the
  // third and fourth.
  if (!TestoVuoto(tipo.Conto1))
    valore += QStringLiteral(" [") + tipo.Conto1 + QStringLiteral("] [") + tipo.Codice1 +
              QLatin1Char(']');
  if (!TestoVuoto(tipo.Conto2))
    valore += QStringLiteral(" [") + tipo.Conto2 + QStringLiteral("] [") + tipo.Codice2 +
              QLatin1Char(']');
  // A line break inside a cell would shift the two-line pairs of the file.
  return TogliControlli(valore).trimmed();
}

QList<TipoIncasso> CaricaTipiIncasso(const QString& percorso) {
  QList<TipoIncasso> tipi;
  QStringList righe;
  if (!platform::EsisteFile(percorso) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), righe))
    return tipi;
  for (qsizetype i = 0; i < righe.size(); i += 2) {
    TipoIncasso tipo = LeggiValoreTipoIncasso(righe.at(i));
    // value() gives an empty comment when the file ends after a value line.
    tipo.Commento = righe.value(i + 1).trimmed();
    tipi.append(tipo);
  }
  return tipi;
}

bool SalvaTipiIncasso(const QString& percorso, const QList<TipoIncasso>& tipi) {
  QStringList righe;
  for (const TipoIncasso& t : tipi) {
    if (TestoVuoto(t.Descrizione + t.Conto1)) continue;
    righe << ValoreTipoIncasso(t) << TogliControlli(t.Commento).trimmed();
  }
  QString motivo;
  if (platform::SalvaRigheTesto(platform::TrovaPercorso(percorso), righe, &motivo)) return true;
  MostraErrore(QStringLiteral("La tabella non è stata salvata (") + motivo +
               QStringLiteral("): ") + percorso);
  return false;
}

QString PercorsoCopiaContiTipi(const QString& tabella) {
  return PercorsoCompleto(DirPrimaNota,
                          QFileInfo(tabella).completeBaseName() + QStringLiteral("_Conti_Prec.Dat"));
}

bool SincronizzaContiTipi(const QString& tabella, QList<TipoIncasso>& tipi) {
  const QString copia = PercorsoCopiaContiTipi(tabella);
  QStringList righeConti;
  if (platform::EsisteFile(PercorsoConti()))
    platform::LeggiRigheTesto(platform::TrovaPercorso(PercorsoConti()), righeConti);
  QStringList righeCopia;
  const bool copiaLetta = platform::EsisteFile(copia) &&
                          platform::LeggiRigheTesto(platform::TrovaPercorso(copia), righeCopia);
  // Without a copy there are no old names to compare: the types stay as they are and a first copy
  // is written below.
  bool differenze = !copiaLetta;
  bool sostituito = false;
  if (copiaLetta) {
    const QStringList vecchie = DescrizioniConti(righeCopia);
    const QStringList nuove = DescrizioniConti(righeConti);
    // Accounts are matched by position, up to the end of the shorter list.
    for (qsizetype i = 0; i < vecchie.size() && i < nuove.size(); ++i) {
      const QString& vecchia = vecchie.at(i);
      const QString& nuova = nuove.at(i);
      if (vecchia.isEmpty() || vecchia == nuova) continue;
      differenze = true;
      for (TipoIncasso& t : tipi) {
        // The description changes at the first occurrence, even inside a longer text, while an
        // account must match whole. With "Cassa" renamed "Cassa Sede", "Incasso Cassa" becomes
        // "Incasso Cassa Sede".
        const qsizetype pos = t.Descrizione.indexOf(vecchia);
        if (pos >= 0) {
          t.Descrizione.replace(pos, vecchia.size(), nuova);
          sostituito = true;
        }
        if (t.Conto1 == vecchia) {
          t.Conto1 = nuova;
          sostituito = true;
        }
        if (t.Conto2 == vecchia) {
          t.Conto2 = nuova;
          sostituito = true;
        }
      }
    }
  }
  // An empty accounts list must not replace the copy, or the old names would be lost for the next
  // comparison.
  if (differenze && !righeConti.isEmpty()) {
    QString motivo;
    if (!platform::SalvaRigheTesto(platform::TrovaPercorso(copia), righeConti, &motivo))
      MostraErrore(QStringLiteral("La copia dei conti non è stata salvata (") + motivo +
                   QStringLiteral("): ") + copia);
  }
  return sostituito;
}

QString ScegliTipoIncasso(RecArchivio* archivio, bool incasso, bool scelta,
                          const QString& corrente) {
  QString tabella = incasso ? FileTipiIncasso : FileTipiPagamento;
  QString titolo = incasso ? QStringLiteral("Tipi di Incassi") : QStringLiteral("Tipi di Pagamenti");
  if (archivio != nullptr && archivio->DAT.NcIncPag > 0) {
    // A party's own table replaces the default for collections and payments alike; incasso then
    // affects just the heading of the first column.
    const int posizione = NumCampoAttivo(archivio, archivio->DAT.NcIncPag);
    if (posizione > 0) {
      const INF_CAMPI& campo = archivio->DatiCampi[std::size_t(posizione)];
      if (NomeTabellaValido(campo.NFTAB)) {
        tabella = campo.NFTAB;
        titolo = campo.NomeCampo;
      }
    }
  }
  QString risultato = corrente;
  // The returned flag is not needed: risultato stays at corrente unless a filled row is confirmed.
  ApriTabellaIncassiPagamenti(titolo, tabella, corrente, risultato, scelta, incasso);
  return risultato;
}

}  // namespace qo
