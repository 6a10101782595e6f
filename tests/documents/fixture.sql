-- Three small competitions for the document tests.
-- 1: events of every kind, team points; 2: a one-event menu; 3: nothing but a header.
INSERT INTO countries (id, code, name) VALUES (1, 'NED', 'Netherlands');
INSERT INTO languages (id, code, language) VALUES (1, 'nl', 'Nederlands');
INSERT INTO translations (tid, language, value) VALUES
    (100, 'nl', '1500 meter'), (101, 'nl', '1500m'), (200, 'nl', 'Estafette 4x400'), (300, 'nl', 'Tienkamp'),
    (100, 'en', '1500 metres');
INSERT INTO federations (id, name, code, country, language) VALUES
    (1, 'Atletiekunie', 'KNAU', 1, 'nl'), (2, 'Lost', 'LST', 99, 'nl');

INSERT INTO competitions (id, name, nationalcode, federation, startdate, enddate, outdoor, indoor, nonstadium,
                          location, info, contact_name, contact_info, referee_name, referee_info) VALUES
    (1, 'Club Games', 'NC-1', 1, '2024-05-04', '2024-05-05', true, false, false, 'Utrecht', '', '', '', '', ''),
    (2, 'Spring Games & <Open>', 'NC-123', 1, '2024-05-04', '2024-05-05', true, false, true, 'Utrecht',
     'Line one' || chr(1), 'Ann', 'ann@example.org', 'Bob "Ref"', NULL),
    (3, 'Bare', 'NC-3', 2, NULL, NULL, false, true, false, '', '', '', '', '', '');

INSERT INTO sessions (id, competition, name, date, seqno) VALUES
    (1, 2, 'Morning', '2024-05-04 09:30:00', 1),
    (2, 2, 'Afternoon', '2024-05-04 14:00:00', 2);

INSERT INTO categories (id, name, abbreviation) VALUES (7, 'Men', 'M'), (3, 'Women', '');

-- name, abbreviation: translation ids
INSERT INTO eventtypes (id, name, abbreviation, standardname, standardabbreviation, windmode, windtime, fieldtype,
                        implement, athletesquantity, precision, combinedeventsquantity, distance) VALUES
    (1, 100, 101, '1500m', '1500', 0, 0, ' ', 0, 1, 100, 0, 1500),
    (2, 200, 201, '4x400m', '4x4', 0, 0, ' ', 0, 4, 100, 0, 1600),
    (3, 300, 301, 'DEC', 'DEC', 0, 0, ' ', 0, 1, 1, 10, 0),
    (4, 0, 0, 'SP', 'SP', 2, 10, 'H', 7.26, 1, 100, 0, 0),
    (5, 0, 0, '3x1000m', '3x1', 0, 0, ' ', 0, 3, 10, 0, 1000);

INSERT INTO events (id, competition, name, abbreviation, info, status, type, seqno) VALUES
    (12, 1, '1500m Men', '1500M', '', 2, 1, 2),
    (13, 1, '4x400m Women', '4X4', '', 1, 2, 1),
    (14, 1, 'Decathlon', 'DEC', '', 0, 3, 3),
    (15, 1, 'Unknown type', 'UT', '', 0, 99, 5),
    (16, 1, 'Shot Put', 'SP', 'Final & <b>', 3, 4, 4),
    (20, 2, '1500m Men', '1500M', '', 2, 1, 7);
INSERT INTO eventcategories (event, category) VALUES (20, 7), (20, 3), (16, 3), (16, 7);

-- Rounds without a session: missing from the menu form.
INSERT INTO rounds (id, event, session, seqno, name, abbreviation, info, status) VALUES
    (21, 12, 0, 1, 'Heats', 'H', '', 0),
    (22, 12, 0, 2, 'Final', 'F', '', 1);

INSERT INTO competitionteamgroups (id, competition, name) VALUES (1, 1, 'Clubs');
INSERT INTO competitionteams (id, competition, teamgroup, name, code, info, currentorder, currentorder_manual,
                              teampoints_total, teampoints_medals_total) VALUES
    (1, 1, 1, 'Smith & Sons', 'SS', '', 2, 0, 9.5, '1-0-0'),
    (2, 1, 1, 'Idle AC', 'IA', '', 1, 3, 0, ''),
    (3, 1, 0, 'No group', 'NG', '', 0, 0, 0, '');

INSERT INTO athletes (id, lastname, firstname) VALUES (1, 'Jansen', 'Piet'), (2, 'Smit', 'Klaas');
INSERT INTO competitors (id, competition, athlete, bib, displayname) VALUES
    (1, 1, 1, '101', 'Piet Jansen'), (2, 1, 2, '102', 'Klaas Smit');
INSERT INTO competitorsinteams (competitor, team) VALUES (1, 1), (2, 1);

INSERT INTO participations (id, round, heat, currentorder, teampoints, teampoints_manual, teampoints_medals) VALUES
    (31, 21, 0, 2, 3, 0, ''),
    (32, 21, 0, 1, 1, 2.5, ''),
    (33, 22, 0, 1, 4, 0, 'gold'),
    (34, 22, 0, 2, 0, 0, '');
INSERT INTO participants (id, participation, competitor, seqno) VALUES
    (41, 31, 1, 0), (42, 32, 2, 0), (43, 33, 1, 0), (44, 34, 2, 0);
