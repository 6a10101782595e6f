-- One competition with an event of each kind the event sections describe:
-- 10 a sprint with heats, photo-finish images and penalties; 11 a relay; 12 a high
-- jump with repeated heights and jump-offs; 13 a long jump; 14 a decathlon whose
-- first two disciplines are finished (status 5).
INSERT INTO countries (id, code, name) VALUES (1, 'NED', 'Netherlands');
INSERT INTO sessions (id, competition, name, date, seqno) VALUES (1, 1, 'Morning & noon', '2024-06-01 09:00:00', 1);
INSERT INTO categories (id, name, abbreviation) VALUES (5, 'Men', 'M');

INSERT INTO eventtypes (id, standardname, fieldtype, athletesquantity, precision, combinedeventsquantity, distance)
VALUES (1, '100m', ' ', 1, 100, 0, 100), (2, '4x100m', ' ', 4, 100, 0, 400), (3, 'HJ', 'V', 1, 100, 0, 0),
       (4, 'LJ', 'H', 1, 100, 0, 0), (5, 'DEC', ' ', 1, 1, 10, 0), (6, 'SP', 'H', 1, 100, 0, 0);

INSERT INTO events (id, competition, name, abbreviation, type, seqno) VALUES
    (10, 1, '100m Men', '100M', 1, 1), (11, 1, '4x100m Men', '4X1', 2, 2), (12, 1, 'High Jump', 'HJ', 3, 3),
    (13, 1, 'Long Jump', 'LJ', 4, 4), (14, 1, 'Decathlon', 'DEC', 5, 5);

INSERT INTO rounds (id, event, session, seqno, name, abbreviation, info, combinedeventtype, datescheduled,
                    timescheduled, timeofficial, status, attempts) VALUES
    (100, 10, 1, 1, 'Heats', 'H', 'Wind & rain', 0, '2024-06-01', '09:05:00+00', NULL, 2, 0),
    (110, 11, 1, 1, 'Final', 'F', '', 0, NULL, '14:30:00.5+02', '15:00:00+02', 0, 0),
    (120, 12, 1, 1, 'Final', 'F', '', 0, '2024-06-01', '10:00:00+00', '10:00:00+00', 1, 3),
    (130, 13, 0, 1, 'Final', 'F', '', 0, '2024-06-01', '11:00:00+00', NULL, 1, 6),
    (140, 14, 1, 1, '100m ', '', '', 1, '2024-06-01', '12:00:00+00', NULL, 5, 0),
    (141, 14, 1, 2, 'High Jump', 'HJ', '', 3, '2024-06-01', '13:00:00+00', NULL, 5, 3),
    (142, 14, 1, 3, 'Shot Put', 'SP', '', 6, '2024-06-01', '14:00:00+00', NULL, 0, 3);

INSERT INTO heats (id, round, seqno, info, timescheduled, timeofficial, status) VALUES
    (1000, 100, 1, 'Lane 1 empty', '09:05:00+00', '09:07:30+00', 3),
    (1001, 100, 2, '', NULL, NULL, 0),
    (1100, 110, 1, '', '14:30:00+00', NULL, 0),
    (1200, 120, 1, '', NULL, NULL, 0),
    (1201, 120, 2, '', NULL, NULL, 0),
    (1300, 130, 1, '', NULL, NULL, 0),
    (1400, 140, 1, '', NULL, NULL, 0),
    (1410, 141, 1, '', NULL, NULL, 0);

INSERT INTO photofinishimages (id, heat, info, camera, type, since, imagedata) VALUES
    (1, 1000, 'older', 'cam', 'PNG', '10:00:00+00', '\x01'::bytea),
    (2, 1000, 'newer', 'cam', 'PNG', '10:00:05+00', '\x0203'::bytea),
    (3, 1300, 'jump', 'cam', 'PNG', '11:00:00+00', '\x04'::bytea);

INSERT INTO teams (id, name, abbreviation, federationnumber) VALUES (1, 'Fast & Furious AC', 'F&F', '123');
INSERT INTO licenses (id, athlete, licensenumber, team) VALUES (1, 1, 'L-001', 1), (40, 40, 'L-040', 1),
    (42, 42, 'L-042', 99);
INSERT INTO competitionteamgroups (id, competition, name) VALUES (1, 1, 'Clubs');
INSERT INTO competitionteams (id, competition, teamgroup, name) VALUES (1, 1, 1, 'Team & Co'), (2, 1, 1, 'Second');

INSERT INTO athletes (id, lastname, middlename, firstname, gender, birthdate, nationality) VALUES
    (1, 'Berg', 'van den', 'Piet', 'M', '1999-02-03', 1),
    (2, 'Smit', '', 'Klaas', 'M', NULL, 0),
    (3, 'Visser', '', 'Jan', 'M', NULL, 1),
    (4, 'Bakker', '', 'Kees', 'M', NULL, 1),
    (5, 'Mulder', '', 'Henk', 'M', NULL, 1),
    (40, 'Decker', '', 'Dirk', 'M', NULL, 1),
    (41, 'Tenner', '', 'Teun', 'M', NULL, 1),
    (42, 'Zevener', '', 'Zep', 'M', NULL, 1);
INSERT INTO competitors (id, competition, athlete, license, bib, displayname) VALUES
    (1, 1, 1, 1, '101', 'Piet & Co'),
    (2, 1, 2, 0, '102', 'Klaas Smit'),
    (3, 1, 3, 0, '103', 'Jan Visser'),
    (4, 1, 4, 0, '104', 'Kees Bakker'),
    (5, 1, 5, 0, '105', 'Henk Mulder'),
    (40, 1, 40, 40, '140', 'Dirk Decker'),
    (41, 1, 41, 0, '141', 'Teun Tenner'),
    (42, 1, 42, 42, '142', 'Zep Zevener');
INSERT INTO competitorsinteams (competitor, team) VALUES (1, 1), (40, 1);

-- Sprint heat 1000: written in the order 1003 (manual 1), 1002 (2), 1001 (0); 1004 has no heat yet.
INSERT INTO participations (id, round, heat, category, teamname, info, initialorder, laneorder, currentorder,
                            currentorder_manual, currentorder_round, currentorder_round_manual, currentorder_combined,
                            outofcompetition, qualified, points, points_manual, teampoints, teampoints_manual,
                            bestresult) VALUES
    (1001, 100, 1000, 5, '', 'PB?', 0, 3, 0, 0, 4, 2, 0, 0, 6, 812, 0, 2.5, 0, 1),
    (1002, 100, 1000, 0, '', '', 1, 4, 2, 0, 2, 0, 0, 0, 9, 0, 815.5, 1, 3, 0),
    (1003, 100, 1000, 0, '', '', 0, 5, 7, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0),
    (1004, 100, 0, 0, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (1101, 110, 1100, 5, 'Smith & Sons AC', '', 0, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (1201, 120, 1200, 0, '', '', 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (1202, 120, 1201, 0, '', '', 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (1301, 130, 1300, 0, '', '', 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30),
    (1401, 140, 1400, 0, '', '', 0, 1, 2, 0, 2, 0, 2, 0, 0, 850, 0, 0, 0, 40),
    (1402, 140, 1400, 0, '', '', 0, 2, 1, 0, 1, 0, 1, 0, 0, 800, 812, 0, 0, 41),
    (1403, 140, 1400, 0, '', '', 0, 3, 3, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0),
    (1411, 141, 1410, 0, '', '', 0, 1, 2, 0, 2, 0, 2, 0, 0, 790, 0, 0, 0, 45),
    (1412, 141, 1410, 0, '', '', 0, 2, 1, 0, 1, 0, 1, 0, 0, 700, 0, 0, 0, 46),
    (1413, 141, 1410, 0, '', '', 0, 3, 3, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0),
    -- shot put round 142 has no heats: one participation without heat and without participants
    (1421, 142, 0, 5, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO participants (id, participation, competitor, seqno) VALUES
    (1, 1001, 1, 1), (2, 1002, 2, 1), (3, 1003, 3, 1), (4, 1004, 4, 1),
    (12, 1101, 2, 2), (11, 1101, 1, 1),
    (21, 1201, 3, 1), (22, 1202, 4, 1), (31, 1301, 5, 1),
    (40, 1401, 40, 1), (41, 1402, 41, 1), (42, 1403, 42, 1),
    (45, 1411, 40, 1), (46, 1412, 41, 1), (47, 1413, 42, 1);

INSERT INTO results (id, participation, seqno, value, metavalue, wind, type, info, timeperformed) VALUES
    (1, 1001, 1, 10.234, 0, 1.2, '', '', '09:06:10+00'),
    (2, 1001, 2, 0.1234, 0, -9, 'RCT', 'JO1', NULL),
    (3, 1002, 1, -3, 0, 0, '', '', NULL),
    -- high jump heat 1200: heights 1.80 and 1.85, jump-off 1.83
    (10, 1201, 1, -1, 1.80, -9, '', '', NULL),
    (11, 1201, 2, 1, 1.80, -9, '', '', NULL),
    (12, 1201, 3, -2, 1.85, -9, '', '', NULL),
    (13, 1201, 4, 1, 1.83, -9, '', 'jo1', NULL),
    -- high jump heat 1201: jump-offs after the regular attempts, by index
    (20, 1202, 1, 1, 1.80, -9, '', '', NULL),
    (21, 1202, 2, -1, 1.85, -9, '', '', NULL),
    (22, 1202, 3, 1, 1.83, -9, '', 'Tie' || chr(10) || 'JO2', NULL),
    (23, 1202, 4, 1, 1.80, -9, '', 'JO1', NULL),
    (30, 1301, 1, 7.456, 0, 1.2, '', '', '11:02:00+00'),
    (31, 1301, 2, -1, 0, -9, '', '', NULL),
    (40, 1401, 1, 10.85, 0, 0.5, '', '', NULL),
    (41, 1402, 1, 11.02, 0, 0.5, '', '', NULL),
    (45, 1411, 1, 1, 1.95, -9, '', '', NULL),
    (46, 1412, 1, 1, 1.88, -9, '', '', NULL);

INSERT INTO penalties (id, participation, seqno, code, info, round_name, since) VALUES
    (1, 1001, 2, 'YC', 'Lane <1>', 'Heats', '2024-06-01 09:06:00.25+00'),
    (2, 1001, 1, 'W', '', 'Heats', NULL);

INSERT INTO records (id, athlete, eventtype, date, value, wind, seasonflag, alltimeflag) VALUES
    (1, 1, 1, '2023-07-01', 10.1, -9, 1, 0),
    (2, 5, 4, '2023-08-01', 7.5, 0, 0, 1),
    (3, 40, 1, '2023-05-01', 10.85, 0.3, 1, 1),
    (4, 40, 5, '2023-05-02', 7850, -9, 0, 1);
